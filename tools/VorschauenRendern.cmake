# Renders every preset's thumbnail into presets/ with the command line:
#   cmake --build build --target preset_thumbnails
file(GLOB dateien ${QUELLE}/*.dryx)
foreach(datei IN LISTS dateien)
  get_filename_component(name ${datei} NAME_WE)
  execute_process(COMMAND ${CLI} render --preset ${name} ${QUELLE}/${name}.png --size 256x256 --no-axes
    RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "rendering ${name} failed")
  endif()
endforeach()
