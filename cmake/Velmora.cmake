# Shared helpers for the subsystem libraries, their tests and benchmarks.

# Links each header (a path below src/) into the include tree TREE under the same name.
function(velmora_link_headers tree)
  foreach(header ${ARGN})
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/src" "${header}")
    get_filename_component(dir "${tree}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${header}" "${tree}/${name}" SYMBOLIC)
  endforeach()
endfunction()

# Each library shows the layers above it only its own headers: its HEADERS are staged
# (as symbolic links, at configure time) into an include tree of its own in the build
# folder, and that tree, not src/, is what the library gives its users. A lower layer
# therefore has no path to a higher one's headers and including one fails to compile.
# An entry of HEADERS is a folder of src/ (its headers, not those of its `private/`
# subfolder) or a single header. A folder's `private/` headers are staged into a second
# tree that only the library's own sources see. Spellings stay "folder/Name.h".
function(velmora_stage_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
  set(public "${PROJECT_BINARY_DIR}/include/${target}")
  set(own "${PROJECT_BINARY_DIR}/include-own/${target}")
  file(REMOVE_RECURSE "${public}" "${own}")
  file(MAKE_DIRECTORY "${public}" "${own}")
  set(src "${PROJECT_SOURCE_DIR}/src")
  foreach(entry ${arg_HEADERS})
    if(IS_DIRECTORY "${src}/${entry}")
      file(GLOB headers CONFIGURE_DEPENDS "${src}/${entry}/*.h")
      file(GLOB_RECURSE private_headers CONFIGURE_DEPENDS "${src}/${entry}/private/*.h")
    elseif(EXISTS "${src}/${entry}")
      set(headers "${src}/${entry}")
      set(private_headers "")
    else()
      message(FATAL_ERROR "${target}: no header or folder src/${entry}")
    endif()
    velmora_link_headers("${public}" ${headers})
    velmora_link_headers("${own}" ${private_headers})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${public}")
  else()
    target_include_directories(${target} PUBLIC "${public}" PRIVATE "${own}")
  endif()
endfunction()

# velmora_library(NAME SOURCES <glob patterns> [EXCLUDE <regex>] HEADERS <folders, headers>
#                 LIBS <libraries>): a library of every file the patterns match,
# showing its HEADERS to its users (see velmora_stage_headers).
function(velmora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "SOURCES;HEADERS;LIBS")
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(NOT sources)
    message(FATAL_ERROR "${name}: no source file matches ${arg_SOURCES}")
  endif()
  if(VELMORA_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  velmora_stage_headers(${name} HEADERS ${arg_HEADERS})
  target_link_libraries(${name} PUBLIC ${arg_LIBS})
endfunction()

# velmora_header_library(NAME HEADERS <folders, headers> LIBS <libraries>): headers
# without sources of their own, shown to the libraries that link it.
function(velmora_header_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBS")
  add_library(${name} INTERFACE)
  velmora_stage_headers(${name} HEADERS ${arg_HEADERS})
  target_link_libraries(${name} INTERFACE ${arg_LIBS})
endfunction()

# velmora_layer_check(LIBRARY HEADER): a test that a source of LIBRARY, compiled with
# the library's own include path, cannot find HEADER (a header of a higher layer, or
# another library's private one). Only the preprocessor runs, so it costs little.
function(velmora_layer_check library header)
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${header}")
    message(FATAL_ERROR "layer check: src/${header} does not exist, so the check would prove nothing")
  endif()
  string(MAKE_C_IDENTIFIER "${library}_${header}" id)
  set(probe "${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${id}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  set(dirs "$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>")
  add_test(NAME "layers.${library}_cannot_include_${header}"
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E "$<$<BOOL:${dirs}>:-I$<JOIN:${dirs},;-I>>" "${probe}" -o /dev/null
    COMMAND_EXPAND_LISTS)
  # Passes only on this one failure: found, or failing for another reason, is a fault.
  set_tests_properties("layers.${library}_cannot_include_${header}" PROPERTIES
    ENVIRONMENT "LC_ALL=C"
    PASS_REGULAR_EXPRESSION "fatal error: ${header}: No such file or directory")
endfunction()

# velmora_tests(DIR LIBS ...): one GoogleTest program per *_test.cpp in DIR,
# named after the subsystem folder and the file, so a broken test of one
# behaviour never stops the others from building.
function(velmora_tests dir)
  file(GLOB tests CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  file(RELATIVE_PATH sub "${PROJECT_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" sub "${sub}")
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
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()
