# Blender imports a stand as N placed trees (empties) whose part objects
# are linked duplicates of K meshes per part. Without Blender the test
# passes with a note.
# Called with -DCLI=... -DBLENDER=... -DORDNER=...
if(NOT BLENDER)
  message(STATUS "Blender missing: skipped")
  return()
endif()
file(MAKE_DIRECTORY ${ORDNER})
set(datei ${ORDNER}/stand.glb)
execute_process(COMMAND ${CLI} forest --preset birke --preset tanne --count 30 --area 40x30 --spacing 3 --seed 8
  --variants 2 --ground ${datei} RESULT_VARIABLE r ERROR_VARIABLE fehler)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "forest: ${fehler}")
endif()
execute_process(COMMAND ${BLENDER} -b --python ${CMAKE_CURRENT_LIST_DIR}/blender_wald.py -- ${datei}
  OUTPUT_VARIABLE text ERROR_VARIABLE fehler RESULT_VARIABLE r)
string(REGEX MATCH "STAND [^\n]*" zeile "${text}")
if(NOT r EQUAL 0 OR NOT zeile STREQUAL "STAND trees=30 mesh_objects=61 wood_meshes=4 leaf_meshes=4")
  message(FATAL_ERROR "Blender read the stand as '${zeile}': ${fehler}")
endif()
