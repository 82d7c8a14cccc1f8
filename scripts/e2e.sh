#!/usr/bin/env bash
# End to end: installs the program into a scratch prefix, checks the desktop files,
# then runs the installed TavloEditor under a virtual display with openbox and drives
# it with xdotool, last started by the desktop's own opener (gio) on a program file.
# Screenshots and logs are left in BUILD_DIR/e2e.
#   scripts/e2e.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "${1:-${TAVLO_BUILD_DIR:-$root/build}}" && pwd)"

if [ -z "${TAVLO_E2E_ON_DISPLAY:-}" ]; then
    export TAVLO_E2E_ON_DISPLAY=1
    exec "$root/scripts/with-display.sh" "$0" "$build_dir"
fi

log_dir="$build_dir/e2e"
rm -rf "$log_dir"
mkdir -p "$log_dir"
prefix="$log_dir/prefix"
app_pid=""

shot() { import -window root "$log_dir/$1.png" 2>/dev/null || true; }

fail() {
    echo "e2e: FAIL: $*" >&2
    shot "failure"
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    exit 1
}

step() { echo "e2e: $*"; }

# Prints the id of the visible window whose whole name is $1, waiting up to 30 s.
wait_window() {
    local deadline=$((SECONDS + 30)) id
    while [ $SECONDS -lt $deadline ]; do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Starts the installed program in directory $1 with the remaining arguments.
start_app() {
    local dir="$1"
    shift
    (cd "$dir" && exec "$prefix/bin/TavloEditor" "$@") >>"$log_dir/editor.log" 2>&1 &
    app_pid=$!
}

# Types a key into window $1 the way a user would: activate it, then press.
press() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key --clearmodifiers "$2"
}

# Waits up to 20 s for the program to end; fails unless its exit status is 0.
expect_clean_exit() {
    local deadline=$((SECONDS + 20)) status
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "$1: still running 20 s after Ctrl+Q"
        sleep 0.2
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# A program file: the default program with pad 1 of bank A on note 60.
write_program() {
    local hex="f0 47 00 26 64 00 6d 00  00 00 04 00 00 00 00 00 00 03 01 00 00  00 00 00 01 01 01"
    local p
    for p in 0 1 2 3 4 5 6 7; do
        if [ "$p" -eq 0 ]; then hex+=" 3c"; else hex+=" $(printf %02x $((0x2c + p)))"; fi
        hex+=" $(printf '%02x %02x' "$p" $((p + 1))) 01"
    done
    for p in 0 1 2 3 4 5 6 7; do
        hex+=" $(printf '%02x %02x %02x' $((0x20 + p)) $((8 + p)) $((9 + p))) 01"
    done
    for p in 0 1 2 3 4 5 6 7; do
        hex+=" $(printf '%02x' $((p + 1))) 00 7f"
    done
    hex+=" 0c f7"
    local byte
    : >"$1"
    for byte in $hex; do printf "\\x$byte" >>"$1"; done
    [ "$(stat -c %s "$1")" -eq 117 ] || fail "fixture $1 is not 117 bytes"
}

step "install into $prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$log_dir/install.log" 2>&1 || fail "cmake --install (see install.log)"
desktop-file-validate "$prefix/share/applications/tavlo-editor.desktop" || fail "desktop entry"
xmllint --noout "$prefix/share/mime/packages/tavlo-editor.xml" || fail "MIME type"
[ -s "$prefix/share/icons/hicolor/scalable/apps/tavlo-editor.svg" ] || fail "icon"
[ -x "$prefix/bin/TavloEditor" ] || fail "program"

work="$log_dir/work"
mkdir -p "$work/programs"
write_program "$work/programs/my program.tvl"
head -c 100 "$work/programs/my program.tvl" >"$work/broken.tvl"

step "start without a file"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no window named Tavlo Editor - Untitled1"
sleep 1
shot "01-untitled"
press "$id" ctrl+q
expect_clean_exit "untitled start"

step "start with a relative path holding a blank"
start_app "$work" "programs/my program.tvl"
id="$(wait_window "Tavlo Editor - my program.tvl")" || fail "no window named after the file"
sleep 1
shot "02-opened-file"
if xdotool search --onlyvisible --name "Untitled" >/dev/null 2>&1; then
    fail "an Untitled window opened beside the file"
fi
press "$id" ctrl+q
expect_clean_exit "file start"

step "start with a broken file"
start_app "$work" broken.tvl
box="$(wait_window "Tavlo Editor")" || fail "no message box for the broken file"
sleep 0.5
shot "03-bad-file-message"
press "$box" Return
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1 window after the message"
sleep 1
shot "04-after-bad-file"
press "$id" ctrl+q
expect_clean_exit "broken-file start"

step "open a program file as the desktop does"
desktop_env=(env "XDG_DATA_DIRS=$prefix/share:/usr/share" "PATH=$prefix/bin:$PATH")
type="$("${desktop_env[@]}" gio info -a standard::content-type "$work/programs/my program.tvl" | sed -n 's/.*content-type: //p')"
[ "$type" = "application/x-tavlo-program" ] || fail "a program file's type is '$type'"
(cd "$work" && "${desktop_env[@]}" gio open "programs/my program.tvl") >>"$log_dir/editor.log" 2>&1 || fail "gio open"
id="$(wait_window "Tavlo Editor - my program.tvl")" || fail "the desktop did not start the editor with the file"
pid="$(xdotool getwindowpid "$id")"
sleep 1
shot "05-opened-from-desktop"
press "$id" ctrl+q
deadline=$((SECONDS + 20))
while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the editor started by the desktop did not quit"
    sleep 0.2
done

step "passed; screenshots in $log_dir"
