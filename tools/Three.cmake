# Installs three.js (npm package three) into ZIEL for the tests that read
# the stands with its GLTFLoader. Without node or npm, or offline, it says
# so and those tests skip. Called with -DZIEL=...
set(VERSION 0.160.0)
if(EXISTS ${ZIEL}/node_modules/three/package.json)
  return()
endif()
find_program(NODE node)
find_program(NPM npm)
if(NOT NODE OR NOT NPM)
  message(STATUS "node or npm not found: stands are not read with three.js")
  return()
endif()
file(MAKE_DIRECTORY ${ZIEL})
if(NOT EXISTS ${ZIEL}/package.json)
  file(WRITE ${ZIEL}/package.json "{\"private\": true}\n")
endif()
execute_process(COMMAND ${NPM} install --prefix ${ZIEL} --no-audit --no-fund three@${VERSION}
  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe TIMEOUT 300)
if(NOT ergebnis EQUAL 0)
  message(STATUS "npm could not install three ${VERSION}: stands are not read with three.js\n${ausgabe}")
endif()
