# Shared helpers for the subsystem libraries, their tests and benchmarks.

# velmora_library(NAME SOURCES <glob patterns> [EXCLUDE <regex>] LIBS <libraries>): a static
# library of every file the patterns match. A subsystem whose sources are not
# written yet still gets its target, so the layers above can name it.
function(velmora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "SOURCES;LIBS")
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(NOT sources)
    set(sources "${PROJECT_BINARY_DIR}/empty_${name}.cpp")
    file(WRITE "${sources}" "// ${name} has no sources yet\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_LIBS})
endfunction()

# velmora_tests(DIR LIBS ...): one GoogleTest program per *_test.cpp in DIR,
# named after the subsystem folder and the file, so a broken test of one
# behaviour never stops the others from building.
function(velmora_tests dir)
  file(GLOB tests CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  file(RELATIVE_PATH sub "${PROJECT_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" sub "${sub}")
  if(sub STREQUAL "")
    set(sub "shell") # the tests of the program itself, beside the subsystem folders
  endif()
  foreach(test ${tests})
    get_filename_component(base "${test}" NAME_WE)
    set(target "test_${sub}_${base}")
    add_executable(${target} ${test})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endforeach()
endfunction()

# velmora_bench(NAME SOURCE LIBS ...): a Google Benchmark program (not run by ctest).
function(velmora_bench name source)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()
