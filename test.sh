#!/usr/bin/env bash
# Installs what is missing, then builds and checks everything the CI checks:
#   1. Debug build with warnings as errors (build/ci) and the whole test suite;
#   2. the whole test suite again under AddressSanitizer and UBSan (build/asan); PAIRU_ASAN_FILTER=REGEX
#      narrows that run to the matching tests (e.g. "Engine|Routine|Scene|Store|Kv|Platform");
#   3. the fuzz targets built with clang (libFuzzer, ASan, UBSan) in build/fuzz: each replays its
#      seed corpus and is fuzzed for PAIRU_FUZZ_SECONDS (20) seconds, all side by side;
#   4. the tests that run threads (pairu_thread_tests) under ThreadSanitizer (build/tsan);
#   5. clang-format in check mode over every tracked .h/.cpp file;
#   6. the game built as Android loads it (libmain.so, tests and tools off, build/shared), started
#      through its SDL_main, and a check that no asset is read outside SDL's file layer;
#   7. only with --bench or PAIRU_RUN_BENCH=1: a Release build (build/release) and a short benchmark run.
# Exits non-zero when any step fails and names the failed steps at the end.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root" || exit 1
jobs="$(nproc)"
run_bench="${PAIRU_RUN_BENCH:-0}"
for arg in "$@"; do
  case "$arg" in
    --bench) run_bench=1 ;;
    -h | --help)
      echo "usage: ./test.sh [--bench]   (PAIRU_RUN_BENCH=1 also runs the benchmarks)"
      exit 0
      ;;
    *)
      echo "test.sh: unknown argument '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

failed=()
# Runs one named step; a failure is remembered and the step's status returned.
step() {
  local name="$1"
  shift
  echo "==> $name"
  if "$@"; then return 0; fi
  echo "==> FAILED: $name" >&2
  failed+=("$name")
  return 1
}

configure() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$root/$dir" "$@"
}

tests() {
  ctest --test-dir "$root/$1" --output-on-failure --no-tests=error -j "$jobs" "${@:2}"
}

format_check() {
  local files=()
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git -C "$root" ls-files -z -- '*.h' '*.cpp')
  else
    # Not a git checkout (an unpacked archive): check the sources that are there.
    mapfile -d '' files < <(find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  fi
  if ((${#files[@]} == 0)); then
    echo "no C++ files to check"
    return 0
  fi
  clang-format --dry-run --Werror "${files[@]}"
}

benchmarks() {
  local bench="$root/build/release/pairu-bench"
  # A binary left from an earlier configuration must not pass for a build of the current one.
  rm -f "$bench"
  if ! cmake --build "$root/build/release" --target pairu-bench -j "$jobs" || [[ ! -x "$bench" ]]; then
    echo "no benchmark binary was built (are there sources in bench/?)" >&2
    return 1
  fi
  "$bench" --benchmark_min_time=0.05
}

step "setup" "$root/scripts/setup.sh" || exit 1

if step "configure build/ci" configure build/ci -DCMAKE_BUILD_TYPE=Debug -DPAIRU_WERROR=ON &&
  step "build build/ci" cmake --build build/ci -j "$jobs"; then
  step "tests (build/ci)" tests build/ci
  ci_built=1
else
  ci_built=0
fi

# The sanitizer build compiles the same code, so it is skipped when the plain build already failed.
if ((ci_built)); then
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
  # Leaks inside the display drivers are not ours (see tests/lsan.supp); the slow unwinder lets
  # the suppressions see through the driver libraries. Where a display is there, the table of
  # suppressions used would end up in the standard error that tests read, so it is not printed.
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:fast_unwind_on_malloc=0:print_suppressions=0}"
  step "configure build/asan" configure build/asan -DCMAKE_BUILD_TYPE=Debug \
    -DPAIRU_SANITIZE=ON -DPAIRU_WERROR=ON -DPAIRU_BENCH=OFF &&
    step "build build/asan" cmake --build build/asan -j "$jobs" &&
    step "tests under sanitizers (build/asan)" tests build/asan ${PAIRU_ASAN_FILTER:+-R "$PAIRU_ASAN_FILTER"}
  step "fuzz targets (build/fuzz)" "$root/scripts/fuzz.sh" --seconds "${PAIRU_FUZZ_SECONDS:-20}" --parallel
else
  echo "==> skipped: sanitizer build and tests, fuzz targets (the build in build/ci failed)"
fi

# The thread tests under ThreadSanitizer: a small build of only the layers they use.
thread_tests() {
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
  local tests="$root/build/tsan/pairu_thread_tests"
  # ThreadSanitizer cannot map its shadow memory under some kernels' address randomisation;
  # running without it (setarch -R) avoids that.
  if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch "$(uname -m)" -R "$tests"
  else
    "$tests"
  fi
}
if ((ci_built)); then
  step "configure build/tsan" configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DPAIRU_TSAN=ON -DPAIRU_WERROR=ON \
    -DPAIRU_BENCH=OFF &&
    step "build build/tsan" cmake --build build/tsan -j "$jobs" --target pairu_thread_tests &&
    step "thread tests under ThreadSanitizer (build/tsan)" thread_tests
else
  echo "==> skipped: ThreadSanitizer build and tests (the build in build/ci failed)"
fi

step "clang-format check" format_check

step "Android-ready build (build/shared)" "$root/scripts/check_android_build.sh" "$root/build/shared"

if [[ "$run_bench" == 1 ]]; then
  step "configure build/release" configure build/release -DCMAKE_BUILD_TYPE=Release &&
    step "benchmarks (build/release)" benchmarks
fi

if ((${#failed[@]})); then
  echo "test.sh: FAILED: $(printf '%s; ' "${failed[@]}" | sed 's/; $//')" >&2
  exit 1
fi
echo "test.sh: all checks passed."
