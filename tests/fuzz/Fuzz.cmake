# velmora_fuzz(NAME HARNESS <file> SEEDS <target> SECONDS <n> [SOURCES ...] [LIBS ...]
#              [OPTIONS ...]): a ctest test that builds the libFuzzer target NAME with
# clang from HARNESS and SOURCES (paths below the project, files or folders), linked
# with the g++ build's LIBS, seeds it with the program SEEDS and fuzzes for SECONDS.
# With VELMORA_FUZZ_INSTRUMENT=1 in its environment the script builds LIBS again with
# clang, instrumented and sanitized, for long runs (see run_fuzz.sh).
set(VELMORA_FUZZ_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh")
set(VELMORA_FUZZ_LIBRARIES "${PROJECT_BINARY_DIR}/fuzz-libraries")

# What the script needs to know of a library: its archive, and the sources, include
# folders and definitions to build it again. Written once per library.
function(velmora_fuzz_library_manifest lib out_var)
  set(manifest "${VELMORA_FUZZ_LIBRARIES}/${lib}.manifest")
  get_property(written GLOBAL PROPERTY VELMORA_FUZZ_MANIFESTS)
  if(NOT lib IN_LIST written)
    set_property(GLOBAL APPEND PROPERTY VELMORA_FUZZ_MANIFESTS ${lib})
    set(nl "\n")
    file(GENERATE OUTPUT "${manifest}" CONTENT
"[archive]
$<TARGET_FILE:${lib}>
[includes]
$<JOIN:$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>,${nl}>
[definitions]
$<JOIN:$<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>,${nl}>
[sources]
$<JOIN:$<TARGET_PROPERTY:${lib},SOURCES>,${nl}>
")
  endif()
  set(${out_var} "${manifest}" PARENT_SCOPE)
endfunction()

function(velmora_fuzz name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "HARNESS;SEEDS;SECONDS" "SOURCES;LIBS;OPTIONS")
  set(libs)
  foreach(lib ${arg_LIBS})
    velmora_fuzz_library_manifest(${lib} manifest)
    list(APPEND libs "${manifest}")
  endforeach()
  add_test(NAME ${name}
    COMMAND bash "${VELMORA_FUZZ_SCRIPT}" "${PROJECT_SOURCE_DIR}"
      "${CMAKE_CURRENT_BINARY_DIR}/${name}" "$<TARGET_FILE:${arg_SEEDS}>" ${arg_SECONDS}
      "${arg_HARNESS}" --sources ${arg_SOURCES} --libs ${libs} --options ${arg_OPTIONS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endfunction()
