include(GoogleTest)
# lumora_module(<name> [DEPS targets...] [TEST_DEPS targets...])
#
# One library per src/ folder, built from every source under it, and one test executable per folder,
# built from every source under tests/<name>/. Sources are globbed so that adding a file needs no
# CMake edit; CONFIGURE_DEPENDS re-runs the glob on each build.
set(LUMORA_PRESENT_MODULES "" CACHE INTERNAL "")

function(lumora_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  set(target lumora_${name})
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A layer without code yet only forwards its dependencies to the layers above it.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    set(LUMORA_PRESENT_MODULES ${LUMORA_PRESENT_MODULES} ${target} CACHE INTERNAL "")
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${target} PUBLIC LUMORA_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
                                              LUMORA_VERSION="${PROJECT_VERSION}")
  set(LUMORA_PRESENT_MODULES ${LUMORA_PRESENT_MODULES} ${target} CACHE INTERNAL "")

  if(LUMORA_BUILD_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${name}/*.h)
    if(test_sources)
      set(test_target ${name}_tests)
      add_executable(${test_target} ${test_sources})
      target_include_directories(${test_target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_link_libraries(${test_target} PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${test_target} PRIVATE
        LUMORA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        LUMORA_TOOLS_BIN_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(${test_target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES TIMEOUT 300 ENVIRONMENT
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
    endif()
  endif()
endfunction()
