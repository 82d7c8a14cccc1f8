#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
#   scripts/test.sh               normal build (build/) and the end-to-end run of the program
#   scripts/test.sh --sanitize    AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/), end to end too
#   scripts/test.sh --thread      ThreadSanitizer build of the threaded tests (build-tsan/), and the program's start-up
#   scripts/test.sh --all         all of the above and the bounded fuzz run
# TAVLO_JOBS limits the parallel build and test jobs (default: every core).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-normal}"

run_suite() {
    local build_dir="$1"; shift
    local filter="${1:-}"
    local ctest_args=(--test-dir "$build_dir" --output-on-failure --parallel "${TAVLO_JOBS:-$(nproc)}" --timeout 300)
    [ -n "$filter" ] && ctest_args+=(-R "$filter")
    "$root/scripts/with-display.sh" ctest "${ctest_args[@]}"
}

case "$mode" in
    normal|"")
        "$root/scripts/setup.sh" --build-dir "$root/build"
        run_suite "$root/build"
        "$root/scripts/e2e.sh" "$root/build"
        ;;
    --sanitize)
        "$root/scripts/setup.sh" --build-dir "$root/build-asan" --clang --fuzz --sanitize address,undefined
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
        run_suite "$root/build-asan"
        "$root/scripts/e2e.sh" "$root/build-asan"
        ;;
    --thread)
        "$root/scripts/setup.sh" --build-dir "$root/build-tsan" --clang --sanitize thread
        export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
        run_suite "$root/build-tsan" "${TAVLO_TSAN_FILTER:-Thread}"
        "$root/scripts/e2e.sh" --smoke "$root/build-tsan"
        ;;
    --all)
        "$0" normal
        "$0" --sanitize
        "$0" --thread
        "$root/scripts/fuzz.sh" --seconds "${TAVLO_FUZZ_SECONDS:-60}"
        ;;
    *)
        echo "usage: test.sh [--sanitize|--thread|--all]" >&2
        exit 2
        ;;
esac
