# Installs three.js (npm package three) into ZIEL for the test that loads
# the wind export with its GLTFLoader under node. Without node or npm, or
# offline, it says so and that test is skipped. Called with -DZIEL=...
set(VERSION 0.170.0)
if(EXISTS ${ZIEL}/node_modules/three/package.json)
  return()
endif()
find_program(NODE node)
find_program(NPM npm)
if(NOT NODE OR NOT NPM)
  message(STATUS "node or npm not found: glTF exports are not loaded with three.js")
  return()
endif()
file(MAKE_DIRECTORY ${ZIEL})
execute_process(COMMAND ${NPM} install --prefix ${ZIEL} --no-audit --no-fund --no-save three@${VERSION}
  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe TIMEOUT 300)
if(NOT ergebnis EQUAL 0)
  message(STATUS "npm could not install three ${VERSION}: glTF exports are not loaded with three.js\n${ausgabe}")
endif()
