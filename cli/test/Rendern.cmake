# render: a PNG of the asked size for the default tree and for every preset;
# an unreadable tree file, a missing GL driver or a bad size are errors
# (status 2) that write nothing.
set(bild ${ORDNER}/cli_render.png)

function(pruefen name erwartet muster)
  file(REMOVE ${bild})
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE r ERROR_VARIABLE text)
  if(NOT r EQUAL erwartet)
    message(FATAL_ERROR "${name}: exit ${r} instead of ${erwartet}: ${text}")
  endif()
  if(erwartet EQUAL 0)
    if(NOT EXISTS ${bild})
      message(FATAL_ERROR "${name}: no picture written")
    endif()
    # PNG signature, then the IHDR chunk with width and height.
    file(READ ${bild} kopf LIMIT 24 HEX)
    string(SUBSTRING "${kopf}" 32 16 masse)
    if(NOT kopf MATCHES "^89504e470d0a1a0a" OR NOT masse STREQUAL "${muster}")
      message(FATAL_ERROR "${name}: not a PNG of the asked size: ${kopf}")
    endif()
  else()
    if(EXISTS ${bild})
      message(FATAL_ERROR "${name}: a picture was written although it failed")
    endif()
    if(NOT text MATCHES "${muster}")
      message(FATAL_ERROR "${name}: message '${text}' does not match '${muster}'")
    endif()
  endif()
endfunction()

# 0x30 = 48 wide, 0x20 = 32 high.
pruefen(standard 0 "0000003000000020" ${CLI} render ${bild} --size 48x32)
file(GLOB dateien ${VORLAGEN}/*.dryx)
foreach(datei IN LISTS dateien)
  get_filename_component(vorlage ${datei} NAME_WE)
  pruefen(${vorlage} 0 "0000003000000020" ${CLI} render --preset ${vorlage} ${bild} --size 48x32 --no-axes)
endforeach()

file(WRITE ${ORDNER}/cli_kaputt.dryx "kaputt")
pruefen(kaputt 2 "cli_kaputt.dryx" ${CLI} render ${ORDNER}/cli_kaputt.dryx ${bild})
pruefen(fehlt 2 "cli_fehlt.dryx" ${CLI} render ${ORDNER}/cli_fehlt.dryx ${bild})
file(REMOVE ${ORDNER}/cli_kaputt.dryx)
# GLVND finds no EGL driver: no context can be made.
pruefen(ohne_gl 2 "no OpenGL context"
  ${CMAKE_COMMAND} -E env __EGL_VENDOR_LIBRARY_FILENAMES=${ORDNER}/kein_treiber.json ${CLI} render ${bild})
pruefen(groesse 2 "--size 0x10" ${CLI} render ${bild} --size 0x10)
pruefen(winkel 2 "--turn abc" ${CLI} render ${bild} --turn abc)
