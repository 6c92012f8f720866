#!/usr/bin/env bash
# Builds one libFuzzer target with clang (ASan and UBSan) from our sources, makes its
# seed corpus with our own writers and fuzzes for a bounded time. Any finding fails the
# test; the reproducer is left in the output directory.
# usage: run_fuzz.sh SOURCE_DIR OUTPUT_DIR SEED_PROGRAM SECONDS HARNESS
#          [--sources PATH...] [--libs LIBRARY...] [--options FUZZER_OPTION...]
# HARNESS is a path below SOURCE_DIR; each --sources PATH (below SOURCE_DIR) is a
# source file or a folder whose .cpp files are built with the harness; --libs are
# libraries of the g++ build linked as they are.
set -euo pipefail

source_dir=$1
out=$2
seed_program=$3
seconds=$4
harness="$source_dir/$5"
shift 5
sources=() libs=() fuzzer_options=()
list=none
for word in "$@"; do
  case "$word" in
    --sources) list=sources ;;
    --libs) list=libs ;;
    --options) list=options ;;
    *)
      case "$list" in
        sources)
          if [ -d "$source_dir/$word" ]; then
            mapfile -t -O "${#sources[@]}" sources < <(find "$source_dir/$word" -name '*.cpp' | sort)
          else
            sources+=("$source_dir/$word")
          fi ;;
        libs) libs+=("$word") ;;
        options) fuzzer_options+=("$word") ;;
        *) echo "run_fuzz.sh: '$word' stands before any of --sources, --libs, --options" >&2; exit 2 ;;
      esac ;;
  esac
done

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: the fuzz target cannot be built (run scripts/install-deps)"
  exit 77
fi

mkdir -p "$out"
target="$out/$(basename "$harness" .cpp)"

# Rebuild when the target is missing or anything it may be made of is newer.
stale=0
if [ ! -x "$target" ]; then
  stale=1
elif [ -n "$(find "$source_dir/src" "$harness" "$0" "${libs[@]}" -newer "$target" -print -quit)" ]; then
  stale=1
fi
if [ "$stale" = 1 ]; then
  echo "building $target"
  # shellcheck disable=SC2046
  clang++ -std=c++20 -O1 -g1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$source_dir/src" -I "$source_dir/tests" $(pkg-config --cflags jsoncpp) \
    "$harness" "${sources[@]}" -Wl,--start-group "${libs[@]}" -Wl,--end-group \
    $(pkg-config --libs jsoncpp fftw3f sdl2 libsodium) -lbz2 -lz -lpthread \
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
