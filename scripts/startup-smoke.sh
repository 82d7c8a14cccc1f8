#!/usr/bin/env bash
# Starts the program of BUILD_DIR as the desktop would, opens a second window and
# quits with Ctrl+Q; fails unless it ends with status 0. Run on the ThreadSanitizer
# build, it covers the start-up's worker threads on their real path: the first font
# scan and artwork decode of a fresh process (the test process has scanned its fonts
# before any test runs).
#   scripts/startup-smoke.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "${1:?usage: startup-smoke.sh BUILD_DIR}" && pwd)"

if [ -z "${TAVLO_SMOKE_ON_DISPLAY:-}" ]; then
    export TAVLO_SMOKE_ON_DISPLAY=1
    exec "$root/scripts/with-display.sh" "$0" "$build_dir"
fi

log="$build_dir/startup-smoke.log"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# As a user starts it: the program chooses its own font folders.
unset JUCE_FONT_PATH
(cd "$work" && exec "$build_dir/bin/TavloEditor") >"$log" 2>&1 &
app_pid=$!

fail() {
    echo "startup-smoke: FAIL: $*; the program's output is in $log" >&2
    kill "$app_pid" 2>/dev/null || true
    exit 1
}

# Prints the id of the visible window named $1, waiting up to 60 s.
wait_window() {
    local deadline=$((SECONDS + 60)) id
    while :; do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && { echo "$id"; return; }
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before '$1' appeared"
        [ $SECONDS -lt $deadline ] || fail "no window '$1'"
        sleep 0.2
    done
}

# Presses a key in window $1 as a user does: once the window has the focus.
press() {
    local deadline=$((SECONDS + 20))
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 did not take the focus"
        sleep 0.1
    done
    sleep 0.2
    xdotool key --clearmodifiers "$2"
}

first="$(wait_window "Tavlo Editor - Untitled1")"
press "$first" ctrl+n
second="$(wait_window "Tavlo Editor - Untitled2")"
press "$second" ctrl+q

deadline=$((SECONDS + 60))
while kill -0 "$app_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "still running 60 s after Ctrl+Q"
    sleep 0.2
done
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "startup-smoke: passed"
