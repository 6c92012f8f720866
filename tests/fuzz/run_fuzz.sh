#!/usr/bin/env bash
# Builds one libFuzzer target with clang (ASan and UBSan) from our sources, makes its
# seed corpus with our own writers and fuzzes for a bounded time. Any finding fails the
# test; the reproducer is left in the output directory.
# usage: run_fuzz.sh SOURCE_DIR OUTPUT_DIR SEED_PROGRAM SECONDS HARNESS
#          [--sources PATH...] [--libs MANIFEST...] [--options FUZZER_OPTION...]
# HARNESS is a path below SOURCE_DIR; each --sources PATH (below SOURCE_DIR) is a
# source file or a folder whose .cpp files are built with the harness; each --libs
# MANIFEST (written by Fuzz.cmake) names a library of the g++ build, linked as it is.
#
# The g++ libraries carry neither the fuzzer's coverage nor the sanitizers, so the
# fuzzer is blind to what happens inside them. With VELMORA_FUZZ_INSTRUMENT=1 the
# libraries are built again with clang, instrumented and sanitized (once, shared by the
# targets, beside the manifests; VELMORA_FUZZ_JOBS compilers at a time), and the target
# is built in OUTPUT_DIR/instrumented and fuzzes there: for long runs, as that build
# takes minutes where the short runs of the test suite take seconds.
set -euo pipefail

source_dir=$1
out=$2
seed_program=$3
seconds=$4
harness="$source_dir/$5"
shift 5
sources=() manifests=() fuzzer_options=()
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
        libs) manifests+=("$word") ;;
        options) fuzzer_options+=("$word") ;;
        *) echo "run_fuzz.sh: '$word' stands before any of --sources, --libs, --options" >&2; exit 2 ;;
      esac ;;
  esac
done

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: the fuzz target cannot be built (run scripts/install-deps)"
  exit 77
fi

instrument=${VELMORA_FUZZ_INSTRUMENT:-0}
jobs=${VELMORA_FUZZ_JOBS:-$(nproc)}
compiler=(clang++)
if command -v ccache >/dev/null 2>&1; then
  compiler=(ccache clang++)
fi
flags=(-std=c++20 -O1 -g1 -fno-omit-frame-pointer -fno-sanitize-recover=all)

# One section of a manifest, a line each.
section() {
  awk -v want="[$2]" '/^\[/ { on = ($0 == want); next } on && NF' "$1"
}

# Compiles each source named on standard input (a line each) into an object in DIR, side
# by side ($jobs at a time), with the options given. Each object is named after its
# source's path, so that equal file names in two folders stay apart.
compile_each() {
  local dir=$1
  shift
  local source
  while IFS= read -r source; do
    printf '%s\0%s\0' "$source" "$dir/$(realpath --relative-to="$source_dir" "$source" | tr / _).o"
  done |
    xargs -0 -n 2 -P "$jobs" bash -c 'exec "${@:1:$#-2}" -c "${@: -2:1}" -o "${@: -1}"' compile \
      "${compiler[@]}" "$@"
}

# Builds the library of a manifest with clang, instrumented, into an archive beside the
# manifest, unless one newer than the sources and the manifest is there; prints its path.
# A lock keeps targets built side by side from building the same library at once.
instrumented_library() {
  local manifest=$1
  local name dir archive
  name=$(basename "$manifest" .manifest)
  dir="$(dirname "$manifest")/instrumented/$name"
  archive="$dir.a"
  mkdir -p "$dir"
  (
    flock 9
    if [ -f "$archive" ] && [ -z "$(find "$source_dir/src" "$manifest" "$0" -newer "$archive" -print -quit)" ]; then
      exit 0
    fi
    echo "building the instrumented $name" >&2
    local options=("${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined)
    local include definition
    # The system's own folders stay the compiler's: named with -I they break its
    # #include_next.
    while IFS= read -r include; do
      case "$include" in /usr/include | /usr/local/include) ;; *) options+=(-I "$include") ;; esac
    done < <(section "$manifest" includes)
    while IFS= read -r definition; do options+=("-D$definition"); done < <(section "$manifest" definitions)
    rm -rf "$dir" && mkdir -p "$dir"
    section "$manifest" sources | grep -E '\.(cpp|c)$' | sort -u | compile_each "$dir" "${options[@]}" ||
      { echo "run_fuzz.sh: building the instrumented $name failed" >&2; exit 1; }
    rm -f "$archive.tmp"
    find "$dir" -name '*.o' -print0 | sort -z | xargs -0 ar qc "$archive.tmp"
    ranlib "$archive.tmp"
    mv "$archive.tmp" "$archive"
  ) 9>"$dir.lock" || exit 1
  echo "$archive"
}

libs=()
if [ "$instrument" = 1 ]; then
  out="$out/instrumented"
  for manifest in "${manifests[@]}"; do
    libs+=("$(instrumented_library "$manifest")")
  done
else
  for manifest in "${manifests[@]}"; do
    libs+=("$(section "$manifest" archive)")
  done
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
  # The harness and its sources are compiled side by side (a save target has dozens),
  # so that a first run on a busy machine spends its time fuzzing, not compiling.
  objects_dir="$out/objects"
  rm -rf "$objects_dir" && mkdir -p "$objects_dir"
  read -r -a jsoncpp_flags <<<"$(pkg-config --cflags jsoncpp)"
  compile_options=("${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined
    -I "$source_dir/src" -I "$source_dir/tests" "${jsoncpp_flags[@]}")
  printf '%s\n' "$harness" "${sources[@]}" | compile_each "$objects_dir" "${compile_options[@]}" ||
    { echo "run_fuzz.sh: compiling $target failed" >&2; exit 1; }
  mapfile -d '' objects < <(find "$objects_dir" -name '*.o' -print0 | sort -z)
  # shellcheck disable=SC2046
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined \
    "${objects[@]}" -Wl,--start-group "${libs[@]}" -Wl,--end-group \
    $(pkg-config --libs jsoncpp fftw3f sdl2 x11 libsodium) -lbz2 -lz -lpthread \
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
grep -E '^stat::number_of_executed_units|^#[0-9]+.*(INITED|DONE)' "$log" || true
if [ "$status" != 0 ]; then
  echo "the fuzzer found a fault (exit $status):"
  tail -n 60 "$log"
  exit 1
fi
