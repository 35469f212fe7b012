# Configures and builds the fuzz targets with clang in BAU (the test
# fuzz_build; tools/fuzzen.sh does the same by hand).
#   cmake -DQUELLE=src -DBAU=dir -DCC=clang -DCXX=clang++ [-DSTARTER=ccache] -P FuzzBauen.cmake
set(starter)
if(STARTER)
  set(starter -DCMAKE_C_COMPILER_LAUNCHER=${STARTER} -DCMAKE_CXX_COMPILER_LAUNCHER=${STARTER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${QUELLE} -B ${BAU} -DRAMIVO_FUZZ=ON
    -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} ${starter}
  RESULT_VARIABLE ausgang)
if(NOT ausgang EQUAL 0)
  message(FATAL_ERROR "Configuring the fuzz build in ${BAU} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BAU} -j2 RESULT_VARIABLE ausgang)
if(NOT ausgang EQUAL 0)
  message(FATAL_ERROR "Building the fuzz targets in ${BAU} failed")
endif()
