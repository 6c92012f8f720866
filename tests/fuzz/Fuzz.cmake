# velmora_fuzz(NAME HARNESS <file> SEEDS <target> SECONDS <n> [SOURCES ...] [LIBS ...]
#              [OPTIONS ...]): a ctest test that builds the libFuzzer target NAME with
# clang from HARNESS and SOURCES (paths below the project, files or folders), linked
# with the g++ build's LIBS, seeds it with the program SEEDS and fuzzes for SECONDS.
set(VELMORA_FUZZ_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh")

function(velmora_fuzz name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "HARNESS;SEEDS;SECONDS" "SOURCES;LIBS;OPTIONS")
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs "$<TARGET_FILE:${lib}>")
  endforeach()
  add_test(NAME ${name}
    COMMAND bash "${VELMORA_FUZZ_SCRIPT}" "${PROJECT_SOURCE_DIR}"
      "${CMAKE_CURRENT_BINARY_DIR}/${name}" "$<TARGET_FILE:${arg_SEEDS}>" ${arg_SECONDS}
      "${arg_HARNESS}" --sources ${arg_SOURCES} --libs ${libs} --options ${arg_OPTIONS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endfunction()
