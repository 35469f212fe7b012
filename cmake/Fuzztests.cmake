# The fuzz targets as tests of the ordinary build: where clang with its
# libFuzzer runtime is installed, the test fuzz_build builds them in a clang
# build of their own (build/fuzz, see Fuzzbau.cmake), and a test named as
# each target runs it for a few seconds on its seeds in fuzz/corpus/NAME/; a
# finding fails the test and names the file that reproduces it. Without clang every
# one of them is skipped and says why. `ctest -L fuzz` runs just these,
# `ctest -LE fuzz` everything else.
set(RAMIVO_FUZZBAU ${CMAKE_BINARY_DIR}/fuzz)
set(RAMIVO_FUZZ_SEKUNDEN 20 CACHE STRING "Seconds each fuzz target runs in the tests")

# Can clang link a fuzz target here? Tried once per configuration.
set(RAMIVO_FUZZ_FEHLT "")
find_program(RAMIVO_CLANG clang)
find_program(RAMIVO_CLANGXX clang++)
if(NOT RAMIVO_CLANG OR NOT RAMIVO_CLANGXX)
  set(RAMIVO_FUZZ_FEHLT "clang is not installed (Debian packages clang, libclang-rt-dev)")
else()
  set(probe ${CMAKE_BINARY_DIR}/fuzzprobe)
  file(WRITE ${probe}.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${RAMIVO_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
    RESULT_VARIABLE ausgang OUTPUT_QUIET ERROR_VARIABLE fehler)
  if(NOT ausgang EQUAL 0)
    set(RAMIVO_FUZZ_FEHLT "clang cannot link a fuzz target (Debian package libclang-rt-dev)")
    message(STATUS "Linking a fuzz target with ${RAMIVO_CLANGXX} failed: ${fehler}")
  endif()
  file(REMOVE ${probe}.cpp ${probe})
endif()

if(RAMIVO_FUZZ_FEHLT)
  message(STATUS "Fuzz tests skipped: ${RAMIVO_FUZZ_FEHLT}")
else()
  add_test(NAME fuzz_build COMMAND ${CMAKE_COMMAND}
    -DQUELLE=${PROJECT_SOURCE_DIR} -DBAU=${RAMIVO_FUZZBAU} -DCC=${RAMIVO_CLANG} -DCXX=${RAMIVO_CLANGXX}
    -DSTARTER=${CMAKE_CXX_COMPILER_LAUNCHER} -P ${PROJECT_SOURCE_DIR}/cmake/FuzzBauen.cmake)
  set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP fuzz_bau LABELS fuzz TIMEOUT 2400)
endif()

function(ramivo_fuzzziel name quelle)
  cmake_parse_arguments(ARG "" "" "LIBS;OPTIONEN" ${ARGN})
  if(RAMIVO_FUZZ_FEHLT)
    add_test(NAME ${name} COMMAND sh -c "echo 'skipped: ${RAMIVO_FUZZ_FEHLT}'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS fuzz)
    return()
  endif()
  list(JOIN ARG_OPTIONEN " " optionen)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    -DZIEL=${RAMIVO_FUZZBAU}/fuzz/${name} -DKORPUS=${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}
    -DLAUF=${RAMIVO_FUZZBAU}/kurzlauf/${name} -DSEKUNDEN=${RAMIVO_FUZZ_SEKUNDEN} -DOPTIONEN=${optionen} -DFREMD=libassimp
    -P ${PROJECT_SOURCE_DIR}/cmake/FuzzKurzlauf.cmake)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED fuzz_bau LABELS fuzz TIMEOUT 600)
endfunction()

include(${PROJECT_SOURCE_DIR}/fuzz/Ziele.cmake)
