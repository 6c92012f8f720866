#!/usr/bin/env bash
# Builds the save-fields fuzz target with clang (libFuzzer, ASan, UBSan) from the sources,
# makes a seed corpus with our own writer and fuzzes for a bounded time. Any finding
# fails the test; the reproducer is left in the output directory.
# usage: run_fuzz.sh SOURCE_DIR OUTPUT_DIR SEED_PROGRAM CORE_LIBRARY PIXELIMAGE_LIBRARY SECONDS
#        [HARNESS [FUZZER_OPTION...]]
# HARNESS is a source file of this folder (default SaveFieldsFuzz.cpp); the options are
# handed to the fuzzer as they are.
set -euo pipefail

source_dir=$1
out=$2
seed_program=$3
core_library=$4
pixelimage_library=$5
seconds=$6
harness_name=${7:-SaveFieldsFuzz.cpp}
shift $(( $# < 7 ? $# : 7 ))
fuzzer_options=("$@")

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: the fuzz target cannot be built (run scripts/install-deps)"
  exit 77
fi

mkdir -p "$out"
harness="$source_dir/tests/client/save/fuzz/$harness_name"
target="$out/$(basename "$harness_name" .cpp)"
mapfile -t sources < <(find "$source_dir/src/client/save" -name '*.cpp' | sort)

# Rebuild when the target is missing or anything it is made of is newer.
stale=0
if [ ! -x "$target" ]; then
  stale=1
elif [ -n "$(find "$source_dir/src/client/save" "$source_dir/src/simulation/ParticleRecord.h" \
    "$source_dir/src/simulation/Sign.h" "$source_dir/src/simulation/ElementNumbers.h" \
    "$source_dir/src/simulation/ElementTable.h" "$harness" \
    "$core_library" "$0" -newer "$target" -print -quit)" ]; then
  stale=1
fi
if [ "$stale" = 1 ]; then
  echo "building $target"
  # shellcheck disable=SC2046
  clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$source_dir/src" $(pkg-config --cflags jsoncpp) \
    "$harness" "${sources[@]}" "$core_library" "$pixelimage_library" \
    $(pkg-config --libs jsoncpp) -lbz2 -lz -lpthread \
    -o "$target.tmp"
  mv "$target.tmp" "$target"
fi

rm -rf "$out/seeds" "$out/corpus"
mkdir -p "$out/seeds" "$out/corpus"
"$seed_program" "$out/seeds"
cp "$out/seeds"/* "$out/corpus/"

log="$out/fuzz.log"
set +e
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/" "${fuzzer_options[@]}" "$out/corpus" >"$log" 2>&1
status=$?
set -e
grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" || true
if [ "$status" != 0 ]; then
  echo "the fuzzer found a fault (exit $status):"
  tail -n 60 "$log"
  exit 1
fi
