# The libFuzzer build (-DRAMIVO_FUZZ=ON, clang): the logic libraries the fuzz
# targets link, compiled from their own CMakeLists with the fuzzer's coverage
# hooks and the sanitizers, and the targets of fuzz/Ziele.cmake linked
# against them. A source file added to a library is in the fuzz build at
# once; the window, the renderer, the tools and the tests are left out.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with CC=clang CXX=clang++ "
    "(Debian packages clang and libclang-rt-dev)")
endif()

set(RAMIVO_TESTS OFF)
set(RAMIVO_GUI OFF)
set(RAMIVO_BENCH OFF)

# -O1 keeps the runs fast and the stack traces readable; without NDEBUG so
# that every assertion of the code is checked too.
foreach(sprache C CXX)
  foreach(art RELEASE RELWITHDEBINFO MINSIZEREL DEBUG)
    set(CMAKE_${sprache}_FLAGS_${art} "-O1 -g")
  endforeach()
endforeach()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

add_subdirectory(base)
add_subdirectory(geometry)
add_subdirectory(language)
add_subdirectory(leaf)
add_subdirectory(files)
add_subdirectory(fuzz)
