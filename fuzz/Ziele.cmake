# Every fuzz target, one line each:
#   ramivo_fuzzziel(NAME SOURCE LIBS library... OPTIONEN libFuzzer option...)
# The clang build (cmake/Fuzzbau.cmake) builds NAME from SOURCE linked against
# the project's own LIBS; the test build (cmake/Fuzztests.cmake) runs it
# briefly on fuzz/corpus/NAME/ as a test, and tools/fuzzen.sh for as long as
# it is told. OPTIONEN apply to every run: the longest input, the seconds one
# input may take and the memory a run may hold.
# A tree file may ask for a tree at the size bound, which takes seconds to
# grow and count with the sanitizers on a busy machine (7 s seen).
ramivo_fuzzziel(dryx_fuzz DryxFuzz.cpp LIBS ramivo_files
  OPTIONEN -max_len=65536 -timeout=60 -rss_limit_mb=2048)
ramivo_fuzzziel(dryx_parsen_fuzz DryxParsenFuzz.cpp LIBS ramivo_files
  OPTIONEN -max_len=65536 -timeout=5 -rss_limit_mb=1024)
ramivo_fuzzziel(wrl_fuzz WrlFuzz.cpp LIBS ramivo_leaf
  OPTIONEN -max_len=65536 -timeout=5 -rss_limit_mb=1024)
ramivo_fuzzziel(blattobjekt_fuzz BlattobjektFuzz.cpp LIBS ramivo_assimpimport
  OPTIONEN -max_len=65536 -timeout=10 -rss_limit_mb=2048)
ramivo_fuzzziel(bild_fuzz BildFuzz.cpp LIBS ramivo_files
  OPTIONEN -max_len=65536 -timeout=5 -rss_limit_mb=1024)
ramivo_fuzzziel(einstellungen_fuzz EinstellungenFuzz.cpp LIBS ramivo_files
  OPTIONEN -max_len=256 -timeout=5 -rss_limit_mb=512)
ramivo_fuzzziel(sprache_fuzz SpracheFuzz.cpp LIBS ramivo_language
  OPTIONEN -max_len=16384 -timeout=5 -rss_limit_mb=512)
# The leaf reader's answer as the window reads it from the reader process.
ramivo_fuzzziel(blattantwort_fuzz BlattantwortFuzz.cpp LIBS ramivo_leaf
  OPTIONEN -max_len=65536 -timeout=5 -rss_limit_mb=1024)
