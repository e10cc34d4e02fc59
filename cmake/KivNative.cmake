# Native build of the window-free code, under AddressSanitizer and UndefinedBehaviorSanitizer.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -fsanitize=address,undefined
                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

function(kiv_add_gtest name)
  # The Windows build's placement options mean nothing here.
  cmake_parse_arguments(T "GLOBAL_HOOKS;DESKTOP" "PREFIX" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "native." DISCOVERY_MODE PRE_TEST
    PROPERTIES ${T_PROPERTIES})
endfunction()
