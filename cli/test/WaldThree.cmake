# three.js's GLTFLoader under node reads a stand: as many trees as --count,
# two meshes each and the ground, sharing one geometry per variant and
# part; the second scene's instanced meshes hold every place once per part.
# With every tree's levels (lod): nine parts per tree, one geometry per
# variant, level and part; the instances place the full meshes.
# Called with -DCLI=... -DTHREE=... -DZAEHLEN=... -DORDNER=...
if(NOT EXISTS ${THREE}/node_modules/three/package.json)
  message("three.js not installed: skipped")
  return()
endif()
file(MAKE_DIRECTORY ${ORDNER})
foreach(form glb gltf lod)
  if(form STREQUAL "lod")
    set(datei ${ORDNER}/stand_lod.glb)
    set(stufen --lod)
    set(erwartet "trees=40 meshes=361 geometries=55 scenes=2 instanced_meshes=12 instances=80\n")
  else()
    set(datei ${ORDNER}/stand.${form})
    set(stufen)
    set(erwartet "trees=40 meshes=81 geometries=13 scenes=2 instanced_meshes=12 instances=80\n")
  endif()
  execute_process(COMMAND ${CLI} forest --preset birke --preset linde --count 40 --area 60x40 --spacing 4
    --seed 11 --variants 3 --instancing --ground ${stufen} ${datei} RESULT_VARIABLE r ERROR_VARIABLE fehler)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "forest ${datei}: ${fehler}")
  endif()
  execute_process(COMMAND node ${ZAEHLEN} ${THREE} ${datei} RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT r EQUAL 0 OR NOT aus STREQUAL erwartet)
    message(FATAL_ERROR "three.js read ${datei} as '${aus}' ${fehler}")
  endif()
endforeach()
