# Settings of the Windows build: ANSI API, one output folder, and the shared runtime Kivcprt.dll.
enable_language(RC)
add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600 WIN32_LEAN_AND_MEAN
                        NOMINMAX STRICT)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Each module's debug data goes to a file of its own beside it (NAME.debug, which the module
# names in its .gnu_debuglink section, where debuggers look): Wine reads a module's whole image
# into memory, so debug sections left in it would be loaded into every process that runs it.
find_program(KIV_OBJCOPY ${TOOLCHAIN_PREFIX}-objcopy REQUIRED)
foreach(lang C CXX)
  foreach(rule LINK_EXECUTABLE CREATE_SHARED_LIBRARY CREATE_SHARED_MODULE)
    list(APPEND CMAKE_${lang}_${rule}
      "${KIV_OBJCOPY} --only-keep-debug <TARGET> <TARGET>.debug"
      "${KIV_OBJCOPY} --strip-debug --add-gnu-debuglink=<TARGET>.debug <TARGET>")
  endforeach()
endforeach()

# The modules link the C++ runtime from Kivcprt.dll only; CMake must not add libstdc++ or
# libgcc_s to their link lines.
set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "")
set(CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "")

# A module that is self-contained: for programs and libraries that other processes load, which
# cannot count on Kivcprt.dll beside them (the launch hook, stand-ins, tools).
set(KIV_STATIC_RT -static-libgcc -static-libstdc++ -static)
function(kiv_static_runtime tgt)
  target_link_options(${tgt} PRIVATE ${KIV_STATIC_RT})
endfunction()

# A module that shares strings and exceptions with the others through Kivcprt.dll. It links with
# the C driver, so a symbol the runtime lacks is a link error instead of a silent second copy.
function(kiv_use_runtime tgt)
  set_target_properties(${tgt} PROPERTIES LINKER_LANGUAGE C)
  target_link_libraries(${tgt} PRIVATE kivcprt_runtime)
endfunction()

set(KIV_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)

# An interface library that links callers to a DLL whose __stdcall exports are undecorated
# (linked with --kill-at): an import library made from the .def binds the names as the callers'
# code asks for them (with their @N); ld's own would bind them without.
find_program(KIV_DLLTOOL ${TOOLCHAIN_PREFIX}-dlltool REQUIRED)
function(kiv_stdcall_import name dll def)
  set(implib ${CMAKE_CURRENT_BINARY_DIR}/lib${dll}_stdcall.a)
  add_custom_command(OUTPUT ${implib}
    COMMAND ${KIV_DLLTOOL} -k -d ${CMAKE_CURRENT_SOURCE_DIR}/${def} -l ${implib}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${name}_implib DEPENDS ${implib})
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_implib ${dll})
  target_link_libraries(${name} INTERFACE ${implib})
  target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# A system-wide window hook reaches every process of its Wine prefix, and a browser stand-in
# draws the hooks of whichever test installed them. Tests that install such hooks or start
# browsers therefore run in a prefix of their own, one at a time.
set(KIV_HOOKS_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-hooks)
set(KIV_HOOKS_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${KIV_HOOKS_PREFIX})

# A GoogleTest program run under Wine, one CTest test per case, with the main of tests/main.
# GLOBAL_HOOKS: in the hooks prefix, serialised with the other tests there. PREFIX name: in a
# prefix of that name of its own (wineprefix-<name>), serialised with the other tests there, for
# tests of programs that are one per desktop. DESKTOP: the tests need the keyboard focus, the
# mouse capture or the foreground window; they take the desktop in turn and run after every other
# test (label "desktop"), since any window of another test, in any prefix on the display, may
# take the activation from them. COST n: its cases take long (n against 1 for the others), so
# CTest starts them first, and so does the run of each program whole.
function(kiv_add_gtest name)
  cmake_parse_arguments(T "GLOBAL_HOOKS;DESKTOP" "PREFIX;COST" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kiv_test_main)
  kiv_use_runtime(${name})
  if(T_PREFIX)
    set(prefix ${CMAKE_BINARY_DIR}/wineprefix-${T_PREFIX})
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/cmake/wine-run.sh;${prefix}")
    list(APPEND T_PROPERTIES RESOURCE_LOCK kiv_prefix_${T_PREFIX}
                             FIXTURES_REQUIRED kiv_prefix_${T_PREFIX})
    get_property(stop_defined GLOBAL PROPERTY KIV_PREFIX_STOP_${T_PREFIX})
    if(NOT stop_defined)
      set_property(GLOBAL PROPERTY KIV_PREFIX_STOP_${T_PREFIX} ON)
      add_test(NAME kiv_prefix_${T_PREFIX}.stop
        COMMAND sh -c "WINEPREFIX='${prefix}' wineserver -k 2>/dev/null; true")
      set_tests_properties(kiv_prefix_${T_PREFIX}.stop PROPERTIES
        FIXTURES_CLEANUP kiv_prefix_${T_PREFIX})
    endif()
  endif()
  if(T_GLOBAL_HOOKS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${KIV_HOOKS_WINE_RUN}")
    list(APPEND T_PROPERTIES RESOURCE_LOCK kiv_global_hooks FIXTURES_REQUIRED kiv_hooks_prefix)
    get_property(stop_defined GLOBAL PROPERTY KIV_HOOKS_PREFIX_STOP)
    if(NOT stop_defined)
      set_property(GLOBAL PROPERTY KIV_HOOKS_PREFIX_STOP ON)
      add_test(NAME kiv_hooks_prefix.stop
        COMMAND sh -c "WINEPREFIX='${KIV_HOOKS_PREFIX}' wineserver -k 2>/dev/null; true")
      set_tests_properties(kiv_hooks_prefix.stop PROPERTIES FIXTURES_CLEANUP kiv_hooks_prefix)
    endif()
  endif()
  if(T_DESKTOP)
    list(APPEND T_PROPERTIES RESOURCE_LOCK desktop LABELS desktop)
  endif()
  if(NOT T_COST)
    set(T_COST 1)
  endif()
  kiv_note_whole_suite(${name} "${T_DESKTOP}" "${T_PROPERTIES}" ${T_COST})
  list(APPEND T_PROPERTIES COST ${T_COST})
  kiv_split_list_properties(T_PROPERTIES list_properties)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin PROPERTIES ${T_PROPERTIES})
  kiv_set_list_properties(${name} "${list_properties}")
endfunction()

# Every program is also run whole, all its cases in one process (tools/whole-suites.sh): state
# that one case leaves behind for the next shows there. whole-suites.txt of the build lists them,
# one a line: "suite", the name, 1 when its cases need the desktop, the environment its tests
# are given, the fixtures they require or clean up (comma-separated; "-" for none) and its cost
# (see kiv_add_gtest); and the
# fixtures that register libraries: "fixture", its name and the libraries of the output folder,
# comma-separated.
set(KIV_WHOLE_SUITES_FILE ${CMAKE_BINARY_DIR}/whole-suites.txt)
file(WRITE ${KIV_WHOLE_SUITES_FILE} "")
function(kiv_whole_value properties key out_var)
  set(values)
  list(LENGTH properties count)
  set(i 0)
  while(i LESS count)
    list(GET properties ${i} name)
    math(EXPR j "${i} + 1")
    if(name STREQUAL key AND j LESS count)
      list(GET properties ${j} value)
      list(APPEND values ${value})
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  if(values)
    string(REPLACE ";" "," values "${values}")
  else()
    set(values -)
  endif()
  set(${out_var} ${values} PARENT_SCOPE)
endfunction()
function(kiv_note_whole_suite name desktop properties cost)
  kiv_whole_value("${properties}" ENVIRONMENT environment)
  kiv_whole_value("${properties}" FIXTURES_REQUIRED required)
  # A fixture's clean-up runs after its set-up, in the same prefix.
  kiv_whole_value("${properties}" FIXTURES_CLEANUP cleanup)
  set(fixtures ${required},${cleanup})
  string(REPLACE "-," "" fixtures "${fixtures}")
  string(REPLACE ",-" "" fixtures "${fixtures}")
  if(desktop)
    set(desktop 1)
  else()
    set(desktop 0)
  endif()
  file(APPEND ${KIV_WHOLE_SUITES_FILE}
       "suite ${name} ${desktop} ${environment} ${fixtures} ${cost}\n")
endfunction()
# A fixture whose set-up registers the libraries (file names in the output folder).
function(kiv_note_whole_fixture fixture)
  string(REPLACE ";" "," libraries "${ARGN}")
  file(APPEND ${KIV_WHOLE_SUITES_FILE} "fixture ${fixture} ${libraries}\n")
endfunction()

# Locks, fixtures and labels may come from several places (the caller, PREFIX, GLOBAL_HOOKS,
# DESKTOP). Test discovery flattens property values, so a second value of one of them would
# replace the first: they are taken out here and set whole on the discovered tests.
set(KIV_LIST_PROPERTIES RESOURCE_LOCK FIXTURES_REQUIRED LABELS)
function(kiv_split_list_properties properties_var out_var)
  set(rest)
  set(collected)
  set(props ${${properties_var}})
  list(LENGTH props count)
  set(i 0)
  while(i LESS count)
    list(GET props ${i} key)
    math(EXPR j "${i} + 1")
    list(GET props ${j} value)
    if(key IN_LIST KIV_LIST_PROPERTIES)
      list(APPEND values_${key} ${value})
    else()
      list(APPEND rest ${key} ${value})
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  foreach(key ${KIV_LIST_PROPERTIES})
    if(values_${key})
      list(REMOVE_DUPLICATES values_${key})
      string(REPLACE ";" "," joined "${values_${key}}")
      list(APPEND collected "${key}=${joined}")
    endif()
  endforeach()
  set(${properties_var} ${rest} PARENT_SCOPE)
  set(${out_var} ${collected} PARENT_SCOPE)
endfunction()

# Sets the collected list properties on every test that discovery finds in the program.
function(kiv_set_list_properties name list_properties)
  if(NOT list_properties)
    return()
  endif()
  set(body "")
  foreach(entry ${list_properties})
    string(REGEX MATCH "^[^=]+" key "${entry}")
    string(REGEX REPLACE "^[^=]+=" "" value "${entry}")
    string(REPLACE "," ";" value "${value}")
    string(APPEND body "  set_tests_properties(\"\${test}\" PROPERTIES ${key} \"${value}\")\n")
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_list_properties.cmake)
  file(WRITE ${script} "foreach(test IN LISTS ${name}_TESTS)\n${body}endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
