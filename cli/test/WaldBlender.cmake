# Blender imports a stand as N placed trees (empties) whose part objects
# are linked duplicates of K meshes per part (per level with --lod).
# Without Blender the test is skipped.
# Called with -DCLI=... -DBLENDER=... -DORDNER=...
if(NOT BLENDER)
  message(STATUS "Blender missing: skipped")
  return()
endif()
file(MAKE_DIRECTORY ${ORDNER})
# A plain stand, and one with every tree's levels of detail: each level's
# meshes are shared too.
foreach(art plain lod)
  set(datei ${ORDNER}/stand_${art}.glb)
  if(art STREQUAL "lod")
    set(stufen --lod)
    set(erwartet "STAND trees=30 mesh_objects=271 wood_meshes=16 leaf_meshes=16 billboard_meshes=4 level_nodes=150")
  else()
    set(stufen)
    set(erwartet "STAND trees=30 mesh_objects=61 wood_meshes=4 leaf_meshes=4 billboard_meshes=0 level_nodes=0")
  endif()
  execute_process(COMMAND ${CLI} forest --preset birke --preset tanne --count 30 --area 40x30 --spacing 3 --seed 8
    --variants 2 --ground ${stufen} ${datei} RESULT_VARIABLE r ERROR_VARIABLE fehler)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "forest: ${fehler}")
  endif()
  execute_process(COMMAND ${BLENDER} -b --python ${CMAKE_CURRENT_LIST_DIR}/blender_wald.py -- ${datei}
    OUTPUT_VARIABLE text ERROR_VARIABLE fehler RESULT_VARIABLE r)
  string(REGEX MATCH "STAND [^\n]*" zeile "${text}")
  if(NOT r EQUAL 0 OR NOT zeile STREQUAL erwartet)
    message(FATAL_ERROR "Blender read the stand ${datei} as '${zeile}', expected '${erwartet}': ${fehler}")
  endif()
endforeach()
