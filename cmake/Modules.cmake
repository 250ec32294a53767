# sb_library(NAME DEPS dep... [DESKTOP file...] [WEB file...]): a static library of every
# .cpp in the calling folder; the files listed after DESKTOP build only for the desktop,
# those after WEB only for the browser (emscripten).
function(sb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DESKTOP;WEB" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    set(other ${ARG_DESKTOP})
  else()
    set(other ${ARG_WEB})
  endif()
  foreach(file ${other})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The headers most tests include (the test framework, glm, JSON), compiled once for every
# test executable (sb_tests).
function(sb_test_pch)
  if(TARGET sb_test_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/sb_test_pch.cpp "// The test executables' precompiled header is built with this file.\n")
  add_library(sb_test_pch OBJECT ${CMAKE_BINARY_DIR}/sb_test_pch.cpp)
  target_link_libraries(sb_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_definitions(sb_test_pch PRIVATE SB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(sb_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp> <nlohmann/json.hpp> <functional> <memory> <string> <vector>)
endfunction()

# sb_tests(NAME DEPS dep...): a GoogleTest executable of every .cpp in the calling folder,
# each test registered with ctest.
function(sb_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE SB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  sb_test_pch()
  target_precompile_headers(${name} REUSE_FROM sb_test_pch)
  # Each build has its own temporary folder, so runs of two builds on one machine never share files.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SB_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "TEST_TMPDIR=set:${CMAKE_BINARY_DIR}/tmp/")
endfunction()
