# Installs the Khronos glTF validator (npm package gltf-validator) into ZIEL
# for the export tests. Without node or npm, or offline, it says so and the
# tests skip the validation. Called with -DZIEL=...
set(VERSION 2.0.0-dev.3.10)
if(EXISTS ${ZIEL}/node_modules/gltf-validator/package.json)
  return()
endif()
find_program(NODE node)
find_program(NPM npm)
if(NOT NODE OR NOT NPM)
  message(STATUS "node or npm not found: glTF exports are not validated")
  return()
endif()
file(MAKE_DIRECTORY ${ZIEL})
execute_process(COMMAND ${NPM} install --prefix ${ZIEL} --no-audit --no-fund --no-save gltf-validator@${VERSION}
  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe TIMEOUT 300)
if(NOT ergebnis EQUAL 0)
  message(STATUS "npm could not install gltf-validator ${VERSION}: glTF exports are not validated\n${ausgabe}")
endif()
