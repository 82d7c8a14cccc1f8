#!/usr/bin/env bash
# Fuzzes the program decoders for a bounded time from the committed seeds.
#   scripts/fuzz.sh [--seconds N]     (default 60)
# Works on a temporary copy of fuzz/corpus/, so the committed seeds never grow.
# Any crash, sanitizer report or leak fails the run; its input is kept in
# build-asan/fuzz-artifacts/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVLO_ASAN_BUILD_DIR:-$root/build-asan}"
seconds=60

while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        *) echo "usage: fuzz.sh [--seconds N]" >&2; exit 2 ;;
    esac
done

# The same configuration as scripts/test.sh --sanitize; a no-op when it is built.
"$root/scripts/setup.sh" --build-dir "$build_dir" --clang --fuzz --sanitize address,undefined

fuzzer="$build_dir/bin/tavlo_fuzz_decoders"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
cp "$root"/fuzz/corpus/* "$work/corpus/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TMPDIR="$work/tmp"

status=0
"$fuzzer" -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" || status=$?

if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    mkdir -p "$build_dir/fuzz-artifacts"
    cp "$work"/artifacts/* "$build_dir/fuzz-artifacts/" 2>/dev/null || true
    echo "fuzz.sh: the decoder fuzzer failed (status $status); inputs in $build_dir/fuzz-artifacts/" >&2
    exit 1
fi
echo "fuzz.sh: no failure in $seconds s"
