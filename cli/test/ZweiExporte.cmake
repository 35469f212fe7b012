# Two exports of different trees at the same time each write their own
# tree, and the program's own folder may be read-only: the export keeps no
# scratch file anywhere. Called with -DCLI=... -DORDNER=...
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER}/programm ${ORDNER}/aus)
# The program runs from a folder of its own that nobody may write to.
file(COPY ${CLI} DESTINATION ${ORDNER}/programm
  FILE_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
get_filename_component(name ${CLI} NAME)
set(cli ${ORDNER}/programm/${name})
file(CHMOD ${ORDNER}/programm DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)

# The tree's name in the file is the same whatever the file is called.
set(a --name a --set AnzahlKnoten=3)
set(b --name b --set AnzahlZweige=5 --set Kappen=1)
foreach(endung wrl glb obj)
  execute_process(COMMAND ${cli} export ${ORDNER}/aus/a.${endung} ${a} RESULT_VARIABLE r1)
  execute_process(COMMAND ${cli} export ${ORDNER}/aus/b.${endung} ${b} RESULT_VARIABLE r2)
  if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
    message(FATAL_ERROR "export from a read-only program folder failed: ${r1} ${r2}")
  endif()
  foreach(lauf RANGE 1 5)
    # Commands of one execute_process run at the same time.
    execute_process(
      COMMAND ${cli} export ${ORDNER}/aus/a${lauf}.${endung} ${a}
      COMMAND ${cli} export ${ORDNER}/aus/b${lauf}.${endung} ${b}
      WORKING_DIRECTORY ${ORDNER}/programm
      RESULTS_VARIABLE r)
    if(NOT r STREQUAL "0;0")
      message(FATAL_ERROR "simultaneous exports: ${r}")
    endif()
    foreach(baum a b)
      file(READ ${ORDNER}/aus/${baum}.${endung} allein HEX)
      file(READ ${ORDNER}/aus/${baum}${lauf}.${endung} zugleich HEX)
      if(endung STREQUAL "obj")
        # The OBJ names its MTL file after itself.
        file(READ ${ORDNER}/aus/${baum}.${endung} allein)
        file(READ ${ORDNER}/aus/${baum}${lauf}.${endung} zugleich)
        string(REPLACE "mtllib ${baum}${lauf}.mtl" "mtllib ${baum}.mtl" zugleich "${zugleich}")
      endif()
      if(NOT allein STREQUAL zugleich)
        message(FATAL_ERROR "run ${lauf}: ${baum}${lauf}.${endung} differs from the export made alone")
      endif()
    endforeach()
  endforeach()
endforeach()
file(GLOB rest RELATIVE ${ORDNER}/programm ${ORDNER}/programm/*)
if(NOT rest STREQUAL name)
  message(FATAL_ERROR "the program folder holds more than the program: ${rest}")
endif()
file(CHMOD ${ORDNER}/programm DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE_RECURSE ${ORDNER})
