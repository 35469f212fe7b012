# `ramivo-cli export` picks the format by the extension: each known one
# writes its files, assimp's own tool reads every triangle of the OBJ and
# of the FBX, and an unknown extension is an error that writes nothing.
# Called with -DCLI=... -DORDNER=... [-DASSIMP=...]
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER})
execute_process(COMMAND ${CLI} info OUTPUT_VARIABLE info)
string(REGEX MATCH "export_triangles=([0-9]+)" _ "${info}")
set(dreiecke ${CMAKE_MATCH_1})

# The OBJ without the leaves' back faces holds what the glTF holds.
foreach(name baum.wrl baum.glb baum.gltf baum.obj baum.fbx)
  execute_process(COMMAND ${CLI} export ${ORDNER}/${name} --no-back-faces RESULT_VARIABLE r ERROR_VARIABLE text)
  if(NOT r EQUAL 0 OR NOT EXISTS ${ORDNER}/${name})
    message(FATAL_ERROR "export ${name}: exit ${r}, '${text}'")
  endif()
endforeach()
foreach(name baum.bin baum.mtl baum_leaf.png)
  if(NOT EXISTS ${ORDNER}/${name})
    message(FATAL_ERROR "${name} missing beside the export")
  endif()
endforeach()
file(READ ${ORDNER}/baum.glb kopf LIMIT 4 HEX)
if(NOT kopf STREQUAL "676c5446")  # glTF
  message(FATAL_ERROR ".glb starts with '${kopf}'")
endif()

execute_process(COMMAND ${CLI} export ${ORDNER}/baum.stl RESULT_VARIABLE r ERROR_VARIABLE text)
if(NOT r EQUAL 2 OR EXISTS ${ORDNER}/baum.stl OR NOT text MATCHES "\\.wrl, \\.glb, \\.gltf, \\.obj or \\.fbx")
  message(FATAL_ERROR "unknown extension: exit ${r}, '${text}'")
endif()

if(ASSIMP)
  foreach(name baum.obj baum.fbx)
    execute_process(COMMAND ${ASSIMP} info ${ORDNER}/${name} OUTPUT_VARIABLE text RESULT_VARIABLE r)
    string(REGEX MATCH "Faces: *([0-9]+)" _ "${text}")
    if(NOT r EQUAL 0 OR NOT CMAKE_MATCH_1 EQUAL dreiecke)
      message(FATAL_ERROR "assimp info ${name}: exit ${r}, ${CMAKE_MATCH_1} faces, expected ${dreiecke}")
    endif()
  endforeach()
else()
  message(STATUS "assimp not found: the OBJ was not read back")
endif()
file(REMOVE_RECURSE ${ORDNER})
