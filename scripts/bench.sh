#!/usr/bin/env bash
# Builds the Release benchmark tree (build-bench/) and measures: the codec per call,
# showing a received program, opening an editor window and floods of program dumps
# (Google Benchmark), and the start-up time and idle memory of the program against
# an empty JUCE window built the same way (median of repeated runs). Everything runs
# under a virtual display with openbox. The table goes to build-bench/benchmarks.md
# and is printed.
#   scripts/bench.sh [--runs N]      (default 11 start-up runs of each program)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVLO_BENCH_BUILD_DIR:-$root/build-bench}"
runs=11

while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        *) echo "usage: bench.sh [--runs N]" >&2; exit 2 ;;
    esac
done

if [ -z "${TAVLO_BENCH_ON_DISPLAY:-}" ]; then
    "$root/scripts/setup.sh" --no-build
    # -flto=auto: the Release objects carry LTO code; link them in parallel.
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTAVLO_BUILD_BENCHMARKS=ON -DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_TOOLS=OFF \
        -DCMAKE_EXE_LINKER_FLAGS=-flto=auto
    cmake --build "$build_dir" --parallel "${TAVLO_JOBS:-$(nproc)}"
    export TAVLO_BENCH_ON_DISPLAY=1
    exec "$root/scripts/with-display.sh" "$0" --runs "$runs"
fi

bin="$build_dir/bin"
out="$build_dir/bench-results"
table="$build_dir/benchmarks.md"
rm -rf "$out"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "bench.sh: Google Benchmark cases"
# Two runs: the CSV reporter wants the same counters in every case, and only the
# window cases count their per-show medians.
"$bin/tavlo_benchmarks" --benchmark_filter='programEncode|dumpDecode|fileRead' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$out/codec.csv" 2>"$out/codec.log"
"$bin/tavlo_benchmarks" --benchmark_filter='showReceivedProgram|openEditorWindow' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$out/windows.csv" 2>"$out/windows.log"

# A flood in a fresh process each, so that its memory figure is its own.
echo "bench.sh: dump floods"
for waiting in 0 1; do
    for busy in 0 1; do
        "$bin/tavlo_benchmarks" --benchmark_filter="^dumpFlood/waiting:$waiting/busy:$busy/" \
            --benchmark_format=csv >"$out/flood-$waiting-$busy.csv" 2>"$out/flood-$waiting-$busy.log"
    done
done

# The median of codec case $1 in unit $2 (ns or us); empty when it did not run.
codec_median() {
    awk -F, -v name="\"$1_median\"" -v unit="$2" '
        $1 == name {
            t = $3; u = $5
            f = (u == "ns") ? 1 : (u == "us") ? 1e3 : (u == "ms") ? 1e6 : 1e9
            g = (unit == "ns") ? 1 : 1e3
            printf "%.2f", t * f / g
        }' "$out/codec.csv"
}

# Counter $2 (median_ms, p90_ms: over the single calls) of window case $1, as the
# median over the repetitions.
window_counter() {
    awk -F, -v name="\"$1/manual_time_median\"" -v counter="\"$2\"" '
        NR == 1 { for (i = 1; i <= NF; ++i) if ($i == counter) column = i }
        $1 == name && column { printf "%.2f", $column }' "$out/windows.csv"
}

# Counter $3 (drain_ms, longest_wait_ms, rss_peak_growth_mb) of the flood with
# waiting $1 and busy $2.
flood_counter() {
    awk -F, -v counter="\"$3\"" '
        NR == 1 { for (i = 1; i <= NF; ++i) if ($i == counter) column = i }
        NR > 1 && column && $column != "" { printf "%.2f", $column }' "$out/flood-$1-$2.csv"
}

# The larger of two figures, either of which may be empty.
larger() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "") print b; else if (b == "" || a + 0 >= b + 0) print a; else print b }'
}

editor="$bin/TavloEditor"
have_editor=0
[ -x "$editor" ] && have_editor=1

echo "bench.sh: X server round trip"
"$bin/tavlo_startup_probe" --round-trips 2000 >"$out/round-trip.txt"

echo "bench.sh: start-up and idle memory, $runs runs each"
for i in $(seq 1 "$runs"); do
    "$bin/tavlo_startup_probe" --title "Empty Window" -- "$bin/EmptyWindow" >>"$out/empty.txt"
    if [ "$have_editor" -eq 1 ]; then
        (cd "$work" && "$bin/tavlo_startup_probe" --title "Tavlo Editor - Untitled1" -- "$editor") >>"$out/editor.txt"
    fi
done

# The median of field $2 (startup_ms, rss_kb, pss_kb) over the runs in file $1.
median() {
    [ -s "$1" ] || return 0
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n \
        | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "yes" when $1 $2 $3 holds (awk comparison), "no" otherwise, "-" without a value.
met() {
    [ -n "$1" ] || { echo "-"; return; }
    awk -v a="$1" -v b="$3" "BEGIN { print ((a $2 b) ? \"yes\" : \"no\") }"
}

encode="$(codec_median programEncode ns)"
decode="$(codec_median dumpDecode ns)"
fileread="$(codec_median fileRead us)"
show="$(window_counter showReceivedProgram median_ms)"
show90="$(window_counter showReceivedProgram p90_ms)"
open="$(window_counter openEditorWindow median_ms)"
open90="$(window_counter openEditorWindow p90_ms)"

flood_idle_free="$(flood_counter 0 1 drain_ms)"
flood_idle_wait="$(flood_counter 0 0 longest_wait_ms)"
flood_idle_rss="$(larger "$(flood_counter 0 0 rss_peak_growth_mb)" "$(flood_counter 0 1 rss_peak_growth_mb)")"
flood_asked_free="$(flood_counter 1 1 drain_ms)"
flood_asked_wait="$(flood_counter 1 0 longest_wait_ms)"
flood_asked_rss="$(larger "$(flood_counter 1 0 rss_peak_growth_mb)" "$(flood_counter 1 1 rss_peak_growth_mb)")"

empty_start="$(median "$out/empty.txt" startup_ms)"
empty_rss="$(median "$out/empty.txt" rss_kb)"
empty_pss="$(median "$out/empty.txt" pss_kb)"
round_trip="$(median "$out/round-trip.txt" round_trip_us)"
editor_start="$(median "$out/editor.txt" startup_ms)"
editor_rss="$(median "$out/editor.txt" rss_kb)"
editor_pss="$(median "$out/editor.txt" pss_kb)"

ratio="" rss_diff="" pss_diff=""
if [ -n "$editor_start" ]; then
    ratio="$(awk -v a="$editor_start" -v b="$empty_start" 'BEGIN { printf "%.2f", a / b }')"
    rss_diff="$(awk -v a="$editor_rss" -v b="$empty_rss" 'BEGIN { printf "%.1f", (a - b) / 1024 }')"
    pss_diff="$(awk -v a="$editor_pss" -v b="$empty_pss" 'BEGIN { printf "%.1f", (a - b) / 1024 }')"
fi

mb() { [ -n "$1" ] && awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
or_dash() { if [ -n "$1" ]; then echo "$1${2:-}"; else echo "-"; fi; }

{
    echo "# Tavlo Editor benchmarks"
    echo
    echo "Release build, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)."
    echo "Codec: per call, median of 5 Google Benchmark repetitions. Windows: in a running application"
    echo "under Xvfb with openbox, the median single call (p90 in brackets), median of 5 repetitions;"
    echo "a received program is shown in the application's window, until every posted message,"
    echo "the combo boxes' among them, has been delivered, starting just after a frame so that JUCE"
    echo "paints the result at a later frame; a window is opened with New Window while one other is"
    echo "open, until it has been painted once. Start-up and memory: median of $runs runs; start-up"
    echo "is from process start to the first window mapped, memory is read from /proc after the"
    echo "program has idled for 2 s. The X server round trip is the median of 2,000 pointer queries,"
    echo "as JUCE makes for every text editor it creates (a window holds 85). Dump floods: 400,000 valid"
    echo "dumps handed to the MIDI callback by a thread as fast as it can, once, each case in a process"
    echo "of its own, with no window or the application's one window waiting for a program; \"free again\""
    echo "is from the burst's end until a message posted then has run, the message thread being busy"
    echo "elsewhere during the burst; \"longest wait\" is the longest that a message posted every 5 ms"
    echo "waited for the message thread, which runs its loop during the burst; memory is the most the"
    echo "resident set grew in either case, sampled every 5 ms."
    echo
    echo "| measure | Tavlo Editor | empty JUCE window | result | target | met |"
    echo "|---|---|---|---|---|---|"
    echo "| program encode (\`ProgramData::createSysExData\`), per call | $(or_dash "$encode" " ns") | | | | |"
    echo "| dump decode (\`parseProgramDump\`), per call | $(or_dash "$decode" " ns") | | | | |"
    echo "| file read (\`readProgramFile\`), per call | $(or_dash "$fileread" " µs") | | | | |"
    echo "| showing a received program (\`applyProgramValues\` until the combo boxes settled) | $(or_dash "$show" " ms") ($(or_dash "$show90" " ms")) | | $(or_dash "$show" " ms") | < 2 ms | $(met "$show" "<" 2) |"
    echo "| creating an editor window | $(or_dash "$open" " ms") ($(or_dash "$open90" " ms")) | | $(or_dash "$open" " ms") | < 30 ms | $(met "$open" "<" 30) |"
    echo "| dump flood, no window waiting: message thread free again after the burst | $(or_dash "$flood_idle_free" " ms") | | $(or_dash "$flood_idle_free" " ms") | < 100 ms | $(met "$flood_idle_free" "<" 100) |"
    echo "| dump flood, no window waiting: longest wait for the message thread during the burst | $(or_dash "$flood_idle_wait" " ms") | | $(or_dash "$flood_idle_wait" " ms") | < 100 ms | $(met "$flood_idle_wait" "<" 100) |"
    echo "| dump flood, no window waiting: RSS growth | $(or_dash "$flood_idle_rss" " MB") | | $(or_dash "$flood_idle_rss" " MB") | < 5 MB | $(met "$flood_idle_rss" "<" 5) |"
    echo "| dump flood, one window waiting: message thread free again after the burst | $(or_dash "$flood_asked_free" " ms") | | $(or_dash "$flood_asked_free" " ms") | < 100 ms | $(met "$flood_asked_free" "<" 100) |"
    echo "| dump flood, one window waiting: longest wait for the message thread during the burst | $(or_dash "$flood_asked_wait" " ms") | | $(or_dash "$flood_asked_wait" " ms") | < 100 ms | $(met "$flood_asked_wait" "<" 100) |"
    echo "| dump flood, one window waiting: RSS growth | $(or_dash "$flood_asked_rss" " MB") | | $(or_dash "$flood_asked_rss" " MB") | < 5 MB | $(met "$flood_asked_rss" "<" 5) |"
    echo "| start-up to the first window mapped | $(or_dash "$editor_start" " ms") | $(or_dash "$empty_start" " ms") | $(or_dash "$ratio" "x") | ≤ 1.3x | $(met "$ratio" "<=" 1.3) |"
    echo "| idle memory, RSS | $(or_dash "$(mb "$editor_rss")") | $(or_dash "$(mb "$empty_rss")") | $(or_dash "$rss_diff" " MB more") | ≤ 25 MB more | $(met "$rss_diff" "<=" 25) |"
    echo "| idle memory, PSS | $(or_dash "$(mb "$editor_pss")") | $(or_dash "$(mb "$empty_pss")") | $(or_dash "$pss_diff" " MB more") | ≤ 25 MB more | $(met "$pss_diff" "<=" 25) |"
    echo "| X server round trip (\`XQueryPointer\`), per call, for reference | $(or_dash "$round_trip" " µs") | | | | |"
} >"$table"

cat "$table"
echo
echo "bench.sh: table in $table, raw results in $out"
