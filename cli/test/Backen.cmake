# billboard and export --impostor from the default tree, a preset and a tree
# file named on the command line: RGBA PNGs of the sizes the JSON files
# give, and the JSON's fields; bad options and a missing GL driver are
# errors (status 2) that write nothing.
# Called with -DCLI=... -DORDNER=... -DVORLAGEN=...
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER})

function(laufen name erwartet)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE r ERROR_VARIABLE text)
  if(NOT r EQUAL erwartet)
    message(FATAL_ERROR "${name}: exit ${r} instead of ${erwartet}: ${text}")
  endif()
  set(meldung "${text}" PARENT_SCOPE)
endfunction()

# An 8-bit RGBA PNG of breite x hoehe pixels.
function(rgba_png datei breite hoehe)
  if(NOT EXISTS ${datei})
    message(FATAL_ERROR "${datei} not written")
  endif()
  file(READ ${datei} kopf LIMIT 26 HEX)
  string(SUBSTRING "${kopf}" 32 8 bh)
  string(SUBSTRING "${kopf}" 40 8 hh)
  string(SUBSTRING "${kopf}" 48 4 art)
  math(EXPR b "0x${bh}")
  math(EXPR h "0x${hh}")
  if(NOT kopf MATCHES "^89504e470d0a1a0a" OR NOT b EQUAL breite OR NOT h EQUAL hoehe OR NOT art STREQUAL "0806")
    message(FATAL_ERROR "${datei}: not an RGBA PNG of ${breite}x${hoehe}: ${kopf}")
  endif()
endfunction()

function(plakat_pruefen json seiten hoehe)
  file(READ ${json} j)
  string(JSON n LENGTH "${j}" sides)
  string(JSON bild GET "${j}" picture)
  string(JSON pb GET "${j}" picture_pixels 0)
  string(JSON ph GET "${j}" picture_pixels 1)
  string(JSON indizes LENGTH "${j}" indices)
  string(JSON punkte LENGTH "${j}" positions)
  math(EXPR erwartet_indizes "${seiten} * 6")
  math(EXPR erwartet_punkte "${seiten} * 12")
  if(NOT n EQUAL seiten OR NOT ph EQUAL hoehe OR NOT indizes EQUAL erwartet_indizes OR NOT punkte EQUAL erwartet_punkte)
    message(FATAL_ERROR "${json}: ${n} sides, ${ph} pixels high, ${indizes} indices, ${punkte} coordinates")
  endif()
  get_filename_component(ordner ${json} DIRECTORY)
  rgba_png(${ordner}/${bild} ${pb} ${ph})
endfunction()

# The default tree: three sides, 512 pixels high.
laufen(standard 0 ${CLI} billboard ${ORDNER})
plakat_pruefen(${ORDNER}/ramivo_billboard.json 3 512)
# A preset with two sides and another height, and its name.
laufen(vorlage 0 ${CLI} billboard --preset birke ${ORDNER} --sides 2 --height 200 --name birke)
plakat_pruefen(${ORDNER}/birke_billboard.json 2 200)
# A tree file on the command line: the files take its name.
laufen(datei 0 ${CLI} billboard ${VORLAGEN}/kiefer.dryx ${ORDNER} --height 64 --set Blaetter=0)
plakat_pruefen(${ORDNER}/kiefer_billboard.json 3 64)

# The impostor atlas beside an export, named after it.
laufen(impostor 0 ${CLI} export --preset linde ${ORDNER}/linde.glb --impostor ${ORDNER} --grid 5 --view-pixels 40)
if(NOT meldung MATCHES "baking impostor views: 50/50")
  message(FATAL_ERROR "no progress on stderr: ${meldung}")
endif()
rgba_png(${ORDNER}/linde_impostor_color.png 200 200)
rgba_png(${ORDNER}/linde_impostor_normal.png 200 200)
file(READ ${ORDNER}/linde_impostor.json j)
string(JSON raster GET "${j}" grid 0)
string(JSON zelle GET "${j}" view_pixels)
string(JSON radius GET "${j}" radius)
string(JSON oben GET "${j}" bounds max 1)
string(JSON normale GET "${j}" normal space)
if(NOT raster EQUAL 5 OR NOT zelle EQUAL 40 OR radius LESS_EQUAL 0 OR oben LESS_EQUAL 0 OR NOT normale MATCHES "^object")
  message(FATAL_ERROR "linde_impostor.json: grid ${raster}, view ${zelle}, radius ${radius}, top ${oben}, normal ${normale}")
endif()

# Errors write nothing.
laufen(seiten 2 ${CLI} billboard ${ORDNER}/falsch --sides 4)
if(NOT meldung MATCHES "--sides 4: expected a whole number from 2 to 3")
  message(FATAL_ERROR "sides: ${meldung}")
endif()
laufen(fremd 2 ${CLI} render ${ORDNER}/x.png --impostor ${ORDNER})
if(NOT meldung MATCHES "--impostor belongs to the export command")
  message(FATAL_ERROR "impostor on render: ${meldung}")
endif()
file(MAKE_DIRECTORY ${ORDNER}/leer)
laufen(ohne_gl 2 ${CMAKE_COMMAND} -E env __EGL_VENDOR_LIBRARY_FILENAMES=${ORDNER}/kein_treiber.json
  ${CLI} billboard ${ORDNER}/leer)
file(GLOB geschrieben ${ORDNER}/leer/*)
if(NOT meldung MATCHES "no OpenGL context" OR geschrieben)
  message(FATAL_ERROR "without GL: ${meldung} ${geschrieben}")
endif()
