# Native build of the window-free code, under AddressSanitizer and UndefinedBehaviorSanitizer;
# without them (-DKIV_SANITIZE=OFF) only for the benchmarks, which time the code as it ships.
option(KIV_SANITIZE "Build under AddressSanitizer and UndefinedBehaviorSanitizer" ON)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(KIV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzz build instruments every library for libFuzzer's coverage; only the harnesses link the
# fuzzer's own main.
option(KIV_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang only)" OFF)
if(KIV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz build needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-recover=all)
endif()

function(kiv_add_gtest name)
  # The Windows build's placement options mean nothing here.
  cmake_parse_arguments(T "GLOBAL_HOOKS;DESKTOP" "PREFIX" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "native." DISCOVERY_MODE PRE_TEST
    PROPERTIES ${T_PROPERTIES})
  # And the program whole, all its cases in one process, in order: what one case leaves behind
  # for the next shows only there.
  add_test(NAME native.${name}.whole COMMAND ${name})
  set_tests_properties(native.${name}.whole PROPERTIES ${T_PROPERTIES} LABELS whole)
endfunction()
