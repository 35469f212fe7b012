# The exported .glb goes through Blender (its glTF importer and exporter) and
# what Blender writes still passes the Khronos validator without errors;
# Blender keeps every triangle. Without Blender or the validator the test
# passes with a note.
# Called with -DCLI=... -DBLENDER=... -DVALIDATOR=... -DPRUEFEN=... -DORDNER=...
if(NOT BLENDER OR NOT EXISTS ${VALIDATOR}/node_modules/gltf-validator/package.json)
  message(STATUS "Blender or the glTF validator missing: skipped")
  return()
endif()
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER})
# The default tree, and a preset quantised.
foreach(name standard linde)
  set(baum "")
  set(optionen "")
  if(name STREQUAL "linde")
    set(baum --preset linde)
    set(optionen --quantize)
  endif()
  execute_process(COMMAND ${CLI} export ${ORDNER}/${name}.glb ${baum} ${optionen} RESULT_VARIABLE r)
  execute_process(COMMAND ${CLI} info ${baum} OUTPUT_VARIABLE info)
  string(REGEX MATCH "export_triangles=([0-9]+)" _ "${info}")
  set(dreiecke ${CMAKE_MATCH_1})
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "export ${name}.glb failed: ${r}")
  endif()
  execute_process(COMMAND ${BLENDER} -b --python ${CMAKE_CURRENT_LIST_DIR}/blender_wieder.py --
                    ${ORDNER}/${name}.glb ${ORDNER}/${name}_blender.glb
                  OUTPUT_VARIABLE text ERROR_VARIABLE fehler RESULT_VARIABLE r)
  string(REGEX MATCH "TRIANGLES ([0-9]+)" _ "${text}")
  if(NOT r EQUAL 0 OR NOT EXISTS ${ORDNER}/${name}_blender.glb OR NOT CMAKE_MATCH_1 EQUAL dreiecke)
    message(FATAL_ERROR "Blender: exit ${r}, ${CMAKE_MATCH_1} triangles (expected ${dreiecke}): ${fehler}")
  endif()
  execute_process(COMMAND node ${PRUEFEN} ${VALIDATOR} ${ORDNER}/${name}_blender.glb
                  OUTPUT_VARIABLE bericht RESULT_VARIABLE r)
  if(NOT bericht MATCHES ": 0 errors, ")
    message(FATAL_ERROR "Blender's .glb of ${name}.glb: ${bericht}")
  endif()
  message(STATUS "${bericht}")
endforeach()
file(REMOVE_RECURSE ${ORDNER})
