#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) and fuzzes each for
# as long as asked, starting from the seed inputs in fuzz/corpus/<target>/. What a run finds
# is kept in build/fuzz/corpus/<target>/, so a later run goes on from there; a crash, a leak
# or a hang is written to build/fuzz/artifacts/ and makes the script fail. Logs are in
# build/fuzz/logs/.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [--parallel] [--build DIR] [--no-build] [TARGET...]
#
#   --seconds N   how long each target is fuzzed (default 60)
#   --jobs N      worker processes per target (libFuzzer's -fork; default 1)
#   --parallel    fuzz the targets side by side instead of one after the other
#   --build DIR   the build folder (default build/fuzz), e.g. a second one for a long run
#   --no-build    use the build folder as it is
#   TARGET        level_content, app_config, store_open, qa_parse, qa_run (default: all)
#
# At the end it prints one line per target: runs, seconds, and what it found.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds=60
jobs=1
parallel=0
do_build=1
targets=()
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --parallel) parallel=1 ;;
    --build) build="$(realpath -m "$2")"; shift ;;
    --no-build) do_build=0 ;;
    -h | --help) sed -n '2,18p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if ((${#targets[@]} == 0)); then
  for source in "$root"/fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" _fuzzer.cpp)"
    targets+=("$name")
  done
fi

if ((do_build)); then
  # -O1: fast enough to fuzz, and assertions stay on.
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DPAIRU_FUZZ=ON -DPAIRU_SANITIZE=ON -DPAIRU_BENCH=OFF >/dev/null || exit 1
  cmake --build "$build" --target fuzzers -j "$(nproc)" || exit 1
fi

# Set here, not taken over from test.sh: its slow unwinder (for the display drivers' leaks,
# see tests/lsan.supp) would cost the fuzzer most of its runs, and no target opens a display.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
mkdir -p "$build/artifacts" "$build/logs"

# Options per target: a script boots the game, so it may take seconds, not milliseconds.
options_for() {
  case "$1" in
    qa_run) echo "-timeout=30 -rss_limit_mb=4096" ;;
    *) echo "-timeout=10 -rss_limit_mb=2048" ;;
  esac
}

fuzz_one() {
  local name="$1" binary="$build/fuzz-$1" log="$build/logs/$1.log"
  if [[ ! -x "$binary" ]]; then
    echo "no fuzz target $name in $build" >"$log"
    return 1
  fi
  mkdir -p "$build/corpus/$name"
  local fork=()
  ((jobs > 1)) && fork=(-fork="$jobs" -ignore_crashes=0 -print_funcs=0)
  # shellcheck disable=SC2046
  (cd "$build/logs" && "$binary" -max_total_time="$seconds" -print_final_stats=1 $(options_for "$name") \
    "${fork[@]}" -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "$root/fuzz/corpus/$name") >"$log" 2>&1
}

summary() {
  local name="$1" status="$2" log="$build/logs/$1.log" runs
  # One process prints its total at the end; with --jobs the last progress line holds it.
  runs="$(awk '/^stat::number_of_executed_units:/ {print $2}' "$log" | tail -1)"
  [[ -z "$runs" ]] && runs="$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#')"
  local found="nothing found"
  ((status != 0)) && found="FAILED (status $status; see $log and $build/artifacts/)"
  printf '%-14s %12s runs in %ss: %s\n' "$name" "${runs:-0}" "$seconds" "$found"
}

failed=0
declare -A status
if ((parallel)); then
  declare -A pids
  for name in "${targets[@]}"; do
    fuzz_one "$name" &
    pids[$name]=$!
  done
  for name in "${targets[@]}"; do
    wait "${pids[$name]}"
    status[$name]=$?
  done
else
  for name in "${targets[@]}"; do
    fuzz_one "$name"
    status[$name]=$?
  done
fi
for name in "${targets[@]}"; do
  summary "$name" "${status[$name]}"
  ((status[$name] != 0)) && failed=1
done
exit "$failed"
