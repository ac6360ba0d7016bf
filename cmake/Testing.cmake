# Test helpers shared by every folder.
#
#   plim_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...] [GUI]
#                 [PROGRAMS target ...] [DEFINITIONS NAME=value ...] [DEPENDS target ...]
#                 [LOCALE locale [FILTER test]])
#
# Builds a GoogleTest executable and registers its tests with CTest. In the Windows
# build the executable runs under Wine (the cross-compiling emulator). GUI tests exist
# only in the Windows build and carry the label "gui"; each takes a lane (the resource
# "lanes" of ctest --resource-spec-file: a Wine prefix, server and X display of its own,
# scripts/wine-run), so GUI tests run side by side only in lanes of their own.
#
# PROGRAMS are the executables a test starts: each is built before the test, and its
# path reaches the test's code as <TARGET>_EXE, the target's name in capitals
# (PlimPro -> PLIMPRO_EXE, record_args -> RECORD_ARGS_EXE). DEFINITIONS are further
# compile definitions of the test, DEPENDS further targets it needs built.
#
# LOCALE (en-GB) runs the executable once more under that user locale (LC_ALL, which
# Wine takes it from), as the test <FILTER>.<LOCALE> running only the GoogleTest filter
# FILTER, or as <NAME>.<LOCALE> running all of it.

if(PLIM_TESTS)
  enable_testing()
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  include(GoogleTest)
  if(WIN32 AND NOT TARGET plim_test_main)
    # Runs the tests on a thread of their own (testing/test_main.cpp says why).
    add_library(plim_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/../testing/test_main.cpp)
    target_link_libraries(plim_test_main PUBLIC gtest)
  endif()
endif()

function(plim_add_test)
  cmake_parse_arguments(T "GUI" "NAME;LOCALE;FILTER" "SOURCES;LIBS;PROGRAMS;DEFINITIONS;DEPENDS"
    ${ARGN})
  if(NOT PLIM_TESTS)
    return()
  endif()
  if(T_GUI AND NOT WIN32)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(WIN32)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock plim_test_main)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock gtest_main)
  endif()
  foreach(program IN LISTS T_PROGRAMS)
    string(TOUPPER "${program}_EXE" variable)
    target_compile_definitions(${T_NAME} PRIVATE ${variable}="$<TARGET_FILE:${program}>")
  endforeach()
  if(T_DEFINITIONS)
    target_compile_definitions(${T_NAME} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_PROGRAMS OR T_DEPENDS)
    add_dependencies(${T_NAME} ${T_PROGRAMS} ${T_DEPENDS})
  endif()
  set(props TIMEOUT 120)
  if(T_GUI)
    list(APPEND props LABELS gui RESOURCE_GROUPS lanes:1)
  else()
    list(APPEND props LABELS unit)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
  if(T_LOCALE)
    string(REPLACE "-" "_" lc_all ${T_LOCALE})
    if(T_FILTER)
      set(name ${T_FILTER}.${T_LOCALE})
      set(filter --gtest_filter=${T_FILTER})
    else()
      set(name ${T_NAME}.${T_LOCALE})
      set(filter)
    endif()
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${lc_all}.UTF-8
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}> ${filter})
    set_tests_properties(${name} PROPERTIES ${props})
  endif()
endfunction()
