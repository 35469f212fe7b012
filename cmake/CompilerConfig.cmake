# Warning flags and floating-point rules shared by every target.
add_library(ramivo_compiler_flags INTERFACE)
target_compile_options(ramivo_compiler_flags INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
  # The tree must not depend on the compiler: no fused multiply-add, no
  # excess precision. Every formula rounds exactly where the code says.
  -ffp-contract=off)
if(RAMIVO_SANITIZE)
  target_compile_options(ramivo_compiler_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(ramivo_compiler_flags INTERFACE -fsanitize=address,undefined)
endif()

# Adds a GoogleTest executable for a library folder and registers its cases.
function(ramivo_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main ramivo_compiler_flags)
  target_compile_definitions(${name} PRIVATE RAMIVO_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/test/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
