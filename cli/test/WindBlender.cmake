# Blender imports the wind export: the colour attribute, the shape keys with
# their animation, and playing it moves the crown while the trunk's foot
# stays. The default tree with the wind data and the animation, and a preset
# quantised with the animation only. Without Blender the test passes with a
# note. Called with -DCLI=... -DBLENDER=... -DORDNER=...
if(NOT BLENDER)
  message(STATUS "Blender missing: skipped")
  return()
endif()
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER})
foreach(name standard linde)
  set(optionen --wind --wind-animation)
  if(name STREQUAL "linde")
    set(optionen --preset linde --quantize --wind-animation)
  endif()
  execute_process(COMMAND ${CLI} export ${ORDNER}/${name}.glb ${optionen} RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "export ${name}.glb failed: ${r}")
  endif()
  execute_process(COMMAND ${BLENDER} -b --python ${CMAKE_CURRENT_LIST_DIR}/blender_wind.py -- ${ORDNER}/${name}.glb
                  OUTPUT_VARIABLE text ERROR_VARIABLE fehler RESULT_VARIABLE r)
  message(STATUS "${name}:\n${text}")
  if(NOT r EQUAL 0 OR NOT text MATCHES "_Wood: [^\n]*shape keys \\['Basis', 'SwayA', 'SwayB', 'SwayC'\\]; action [^\n]*\\(3 curves\\)"
     OR NOT text MATCHES "_Leaves: [^\n]*'FlutterC'\\]; action [^\n]*\\(6 curves\\)")
    message(FATAL_ERROR "Blender did not import the shape keys and their animation: ${fehler}")
  endif()
  if(name STREQUAL "standard" AND NOT text MATCHES "_Wood: colour attributes \\['Col")
    message(FATAL_ERROR "Blender did not import the colour attribute")
  endif()
  string(REGEX MATCH "MOVE foot=([0-9.]+) crown=([0-9.]+)" _ "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL "0.000000" OR CMAKE_MATCH_2 LESS_EQUAL 0.001)
    message(FATAL_ERROR "the animation moves the foot by ${CMAKE_MATCH_1} m and the crown by ${CMAKE_MATCH_2} m")
  endif()
endforeach()
file(REMOVE_RECURSE ${ORDNER})
