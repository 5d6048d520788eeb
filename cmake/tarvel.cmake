# Helpers shared by every folder's CMakeLists.txt.
#
# tarvel_portable_library(name SOURCES ... [DEPS ...])
#   Plain C++ without windows.h: built in both the native and the Windows build.
# tarvel_win_library(name SOURCES ... [DEPS ...])
#   Static library of Win32 code: Windows build only.
# tarvel_module(name OUTPUT file SOURCES ... [DEF file.def] [DEPS ...] [LIBS ...])
#   A product DLL (module, control file) written to bin/ under its exact file name.
# tarvel_native_test(name SOURCES ... [DEPS ...])
#   GoogleTest program built natively (sanitizers on) and run by ctest.
# tarvel_wine_test(name SOURCES ... [DEPS ...] [LIBS ...])
#   GoogleTest program built for Windows and run under Wine by ctest.
# tarvel_test(name SOURCES ... [DEPS ...])
#   Portable GoogleTest program built and run in both builds.

# The real files the tests read (tests/corpus, inside the tree): every test
# program gets TARVEL_CORPUS_DIR, and in the Windows build also
# TARVEL_CORPUS_DIR_WIN (the same folder as Wine's drive Z: shows it).
set(TARVEL_CORPUS_DIR "${PROJECT_SOURCE_DIR}/tests/corpus")
string(REPLACE "/" "\\\\" TARVEL_CORPUS_DIR_WIN "Z:${TARVEL_CORPUS_DIR}")

# Gives a target (a test program or a test helper library) the corpus folder.
function(tarvel_corpus_definitions name scope)
  target_compile_definitions(${name} ${scope} "TARVEL_CORPUS_DIR=\"${TARVEL_CORPUS_DIR}\""
    "TARVEL_CORPUS_DIR_WIN=\"${TARVEL_CORPUS_DIR_WIN}\"")
endfunction()

function(tarvel_portable_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

function(tarvel_win_library name)
  if(TARVEL_WIN)
    tarvel_portable_library(${name} ${ARGN})
  endif()
endfunction()

function(tarvel_module name)
  if(NOT TARVEL_WIN)
    return()
  endif()
  cmake_parse_arguments(A "" "OUTPUT;DEF" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  string(REGEX MATCH "\\.[^.]+$" _suffix "${A_OUTPUT}")
  string(REGEX REPLACE "\\.[^.]+$" "" _base "${A_OUTPUT}")
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME "${_base}" SUFFIX "${_suffix}"
    RUNTIME_OUTPUT_DIRECTORY "${TARVEL_BIN_DIR}"
    LIBRARY_OUTPUT_DIRECTORY "${TARVEL_BIN_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(A_DEF)
    target_sources(${name} PRIVATE ${A_DEF})
    # stdcall exports keep their plain names; no decorated twins.
    target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  endif()
  if(A_DEPS OR A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_DEPS} ${A_LIBS})
  endif()
endfunction()

function(_tarvel_add_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TARVEL_TEST_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(TARVEL_WIN)
    target_link_libraries(${name} PRIVATE ${A_DEPS} gmock gtest_main ${A_LIBS})
    target_compile_definitions(${name} PRIVATE "TARVEL_BIN_DIR_WIN=\"${TARVEL_BIN_DIR_WIN}\"")
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main ${A_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE "TARVEL_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
  tarvel_corpus_definitions(${name} PRIVATE)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${TARVEL_TEST_DIR}")
endfunction()

function(tarvel_native_test name)
  if(TARVEL_WIN)
    return()
  endif()
  _tarvel_add_gtest(${name} ${ARGN})
endfunction()

function(tarvel_wine_test name)
  if(NOT TARVEL_WIN)
    return()
  endif()
  _tarvel_add_gtest(${name} ${ARGN})
endfunction()

function(tarvel_test name)
  _tarvel_add_gtest(${name} ${ARGN})
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(tarvel_add_subfolders)
  file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _entries)
  foreach(_e ${_entries})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_e}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_e}/CMakeLists.txt")
      add_subdirectory(${_e})
    endif()
  endforeach()
endfunction()
