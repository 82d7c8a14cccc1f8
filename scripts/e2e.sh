#!/usr/bin/env bash
# End to end: installs the program into a scratch prefix, checks the desktop files,
# then runs the installed TavloEditor under a virtual display with openbox and drives
# it as a person would, with xdotool: keys, clicks on the controls, the menus and the
# file dialogs. Results are read from window names, saved program files and the
# simulated controller's log; nothing waits on a fixed sleep alone. Every scenario
# leaves a screenshot, and the logs stay beside them, in BUILD_DIR/e2e.
#   scripts/e2e.sh [--smoke] [BUILD_DIR]
# --smoke runs only the window-numbering scenario and Ctrl+Q: with the ThreadSanitizer
# build it covers the start-up's worker threads on their real path, the first font
# scan and artwork decode of a fresh process, which the test process never takes.
# With the sanitizer build (scripts/e2e.sh build-asan) the program's exit status
# carries any AddressSanitizer, UndefinedBehaviorSanitizer or leak report.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
smoke=0
if [ "${1:-}" = "--smoke" ]; then
    smoke=1
    shift
fi
build_dir="$(cd "${1:-${TAVLO_BUILD_DIR:-$root/build}}" && pwd)"

if [ -z "${TAVLO_E2E_ON_DISPLAY:-}" ]; then
    export TAVLO_E2E_ON_DISPLAY=1
    if [ "$smoke" -eq 1 ]; then
        exec "$root/scripts/with-display.sh" "$0" --smoke "$build_dir"
    fi
    exec "$root/scripts/with-display.sh" "$0" "$build_dir"
fi

log_dir="$build_dir/e2e"
rm -rf "$log_dir"
mkdir -p "$log_dir"
prefix="$log_dir/prefix"
work="$log_dir/work"
app_pid=""

# The sanitizers report into the editor's log and end it with a failing status.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"

# ---------------------------------------------------------------------------
# Helpers

shot() { import -window root "$log_dir/$1.png" 2>/dev/null || true; }

fail() {
    echo "e2e: FAIL: $*" >&2
    shot "failure"
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    echo "e2e: the editor's output is in $log_dir/editor.log" >&2
    exit 1
}

step() { echo "e2e: $*"; }

# Polls the command until it succeeds; fails with the message after $2 seconds.
wait_for() {
    local message="$1" seconds="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$message"
        sleep 0.1
    done
}

# The ids of the visible windows whose whole name matches the regular expression.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
count_windows() { windows_named "$1" | grep -c . || true; }
has_window() { [ -n "$(windows_named "$1")" ]; }
no_window() { ! has_window "$1"; }

# Prints the id of the visible window whose whole name is $1, waiting up to 30 s.
wait_window() {
    local deadline=$((SECONDS + 30)) id
    while [ $SECONDS -lt $deadline ]; do
        id="$(windows_named "$1" | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

wait_gone() { wait_for "the window '$1' is still open" 20 no_window "$1"; }

# Editor window titles, one per line, sorted.
editor_titles() {
    local id
    for id in $(windows_named "Tavlo Editor - .*"); do xdotool getwindowname "$id"; done | sort
}

# Starts the installed program in directory $1 with the remaining arguments.
start_app() {
    local dir="$1"
    shift
    (cd "$dir" && exec "$prefix/bin/TavloEditor" "$@") >>"$log_dir/editor.log" 2>&1 &
    app_pid=$!
}

activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    wait_for "window $1 did not take the focus" 10 test "$(xdotool getactivewindow 2>/dev/null)" = "$1"
}

# Types a key into window $1 the way a user would: activate it, then press.
press() {
    activate "$1"
    sleep 0.2
    xdotool key --clearmodifiers "$2"
}

# Waits up to 20 s for the program to end; fails unless its exit status is 0.
expect_clean_exit() {
    local deadline=$((SECONDS + 20)) status
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "$1: still running 20 s later"
        sleep 0.1
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

quit_app() {
    press "$1" ctrl+q
    expect_clean_exit "$2"
}

# The top-left corner of window $1's client area on the screen, as "X Y".
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

# A click at (x, y) of window $1's client area.
click() {
    local o
    read -r -a o <<<"$(origin "$1")"
    xdotool mousemove --sync $((o[0] + $2)) $((o[1] + $3)) click 1
}

# A click at (x, y) of an editor window's panel, which lies below the window's menu bar.
panel_click() {
    local height
    height="$(xwininfo -id "$1" | awk '/Height:/ { print $NF }')"
    click "$1" "$2" $(($3 + height - 750))
}

# Types a value into the number box at panel point (x, y), as a user does: click,
# select what is there, type, Return.
type_into_box() {
    activate "$1"
    panel_click "$1" "$2" "$3"
    sleep 0.1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$4"
    xdotool key Return
}

# Opens menu $2 (File, Edit, Tools, Options, Window) of editor window $1 and picks
# the item reached with $3 Down presses; with $4, the item of its sub-menu reached
# with $4 more.
menu() {
    local x
    case "$2" in
        File) x=16 ;; Edit) x=48 ;; Tools) x=85 ;; Options) x=128 ;; Window) x=177 ;;
        *) fail "no menu $2" ;;
    esac
    activate "$1"
    click "$1" $((x * 1382 / 1000)) 12
    wait_for "the $2 menu did not open" 10 has_window menu
    xdotool key --repeat "$3" --delay 50 Down
    if [ -n "${4:-}" ]; then
        xdotool key Right
        wait_for "the sub-menu of $2 did not open" 10 test "$(count_windows menu)" -ge 2
        [ "$4" -gt 0 ] && xdotool key --repeat "$4" --delay 50 Down
    fi
    xdotool key Return
    wait_for "the $2 menu did not close" 10 no_window menu
}

# Answers the file dialog titled $1 with the path $2. zenity's dialog (which setup.sh
# installs) takes a typed path in its name field or its location bar; JUCE's own,
# used when no zenity is found, in its file box.
answer_file_dialog() {
    local dialog
    dialog="$(wait_window "$1")" || fail "no dialog '$1'"
    activate "$dialog"
    if command -v zenity >/dev/null; then
        # GTK takes a moment after mapping before it listens to keys.
        sleep 0.5
        if [ "$1" = "Select File" ]; then xdotool key ctrl+l; else xdotool key ctrl+a; fi
        xdotool type --delay 10 "$2"
        # A Return may first be taken by the location bar's completion.
        local attempt
        for attempt in 1 2 3; do
            xdotool key Return
            local deadline=$((SECONDS + 2))
            while has_window "$1" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
            no_window "$1" && break
        done
    else
        local height
        height="$(xwininfo -id "$dialog" | awk '/Height:/ { print $NF }')"
        click "$dialog" 300 $((height - 64))
        xdotool key ctrl+a
        xdotool type --delay 10 "$2"
        # The first Return moves the browser to the typed folder, the second chooses.
        xdotool key Return
        sleep 0.5
        has_window "$1" && xdotool key Return
    fi
    wait_gone "$1"
}

# A program file: the default program with the bytes at the given offsets replaced,
#   write_program FILE [OFFSET=HEXBYTE ...]
write_program() {
    local file="$1"
    shift
    local hex="f0 47 00 26 64 00 6d 00  00 00 04 00 00 00 00 00 00 03 01 00 00  00 00 00 01 01 01"
    local p
    for p in 0 1 2 3 4 5 6 7; do
        hex+=" $(printf '%02x %02x %02x' $((0x2c + p)) "$p" $((p + 1))) 01"
    done
    for p in 0 1 2 3 4 5 6 7; do
        hex+=" $(printf '%02x %02x %02x' $((0x20 + p)) $((8 + p)) $((9 + p))) 01"
    done
    for p in 0 1 2 3 4 5 6 7; do
        hex+=" $(printf '%02x' $((p + 1))) 00 7f"
    done
    hex+=" 0c f7"
    local -a bytes
    read -r -a bytes <<<"$hex"
    local change
    for change in "$@"; do
        bytes[${change%%=*}]="${change#*=}"
    done
    local byte
    : >"$file"
    for byte in "${bytes[@]}"; do printf "\\x$byte" >>"$file"; done
    [ "$(stat -c %s "$file")" -eq 117 ] || fail "fixture $file is not 117 bytes"
}

# The 0-based offsets at which two files differ, blank-separated.
differing_offsets() {
    cmp -l "$1" "$2" 2>/dev/null | awk '{ printf "%s%d", sep, $1 - 1; sep = " " }' || true
}

hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }

same_file() { cmp -s "$1" "$2"; }

# True once file $1 is newer than the time save_and_wait sets it back to.
written_anew() { [ "$(stat -c %Y "$1" 2>/dev/null || echo 0)" -gt 946771200 ]; }

# Saves editor window $1 with Ctrl+S and waits until file $2 has been written anew
# (its time is set far back first; the editor replaces the file with a new one).
# The test is a function so that each poll looks again: a save waits for the disk.
save_and_wait() {
    touch -d '2000-01-01' "$2"
    press "$1" ctrl+s
    wait_for "Ctrl+S did not write $2" 20 written_anew "$2"
}

# Saves editor window $1 again and again until file $2 holds what file $3 holds
# (values shown through combo boxes reach the program a moment later).
save_until_same() {
    local deadline=$((SECONDS + 20))
    while true; do
        save_and_wait "$1" "$2"
        same_file "$2" "$3" && return 0
        [ $SECONDS -lt $deadline ] || fail "$4: $2 differs from $3 at offsets $(differing_offsets "$2" "$3")"
        sleep 0.2
    done
}

# Panel points of the controls the scenarios use.
pad_a1_note=(303 287)    # pad 1 of bank A, note box
tempo_box=(828 573)      # arpeggiator tempo
send_program1=(95 419)   # transfer panel, SEND on PROGRAM 1
send_program3=(95 528)   # SEND on PROGRAM 3
get_program3=(158 528)   # GET on PROGRAM 3

# ---------------------------------------------------------------------------
step "install into $prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$log_dir/install.log" 2>&1 || fail "cmake --install (see install.log)"
desktop-file-validate "$prefix/share/applications/tavlo-editor.desktop" || fail "desktop entry"
xmllint --noout "$prefix/share/mime/packages/tavlo-editor.xml" || fail "MIME type"
[ -s "$prefix/share/icons/hicolor/scalable/apps/tavlo-editor.svg" ] || fail "icon"
[ -x "$prefix/bin/TavloEditor" ] || fail "program"

mkdir -p "$work/programs" "$work/saved"
defaults="$work/defaults.tvl"
write_program "$defaults"
# Pad 1 of bank A on note 60.
write_program "$work/programs/my program.tvl" 27=3c
head -c 116 "$defaults" >"$work/short.tvl"
head -c 100 "$defaults" >"$work/broken.tvl"
# A value of its own in every field but the slot byte.
distinct_changes=(8=02 9=0d 10=02 11=01 12=04 13=06 14=01 15=01 16=03 17=04 18=01 19=49 20=02
                  21=02 22=14 23=15 24=01 25=16 26=17 115=13)
for p in 0 1 2 3 4 5 6 7; do
    distinct_changes+=("$((27 + 4 * p))=$(printf %02x $((30 + 3 * p)))" "$((28 + 4 * p))=$(printf %02x $((40 + p)))"
                       "$((29 + 4 * p))=$(printf %02x $((50 + p)))" "$((30 + 4 * p))=$(printf %02x $((p % 2)))"
                       "$((59 + 4 * p))=$(printf %02x $((70 + 3 * p)))" "$((60 + 4 * p))=$(printf %02x $((90 + p)))"
                       "$((61 + 4 * p))=$(printf %02x $((100 + p)))" "$((62 + 4 * p))=$(printf %02x $(((p + 1) % 2)))"
                       "$((91 + 3 * p))=$(printf %02x $((20 + p)))" "$((92 + 3 * p))=$(printf %02x $((5 + p)))"
                       "$((93 + 3 * p))=$(printf %02x $((110 + p)))")
done
write_program "$work/programs/distinct.tvl" "${distinct_changes[@]}"

# ---------------------------------------------------------------------------
step "3. Ctrl+N twice, Ctrl+W, Ctrl+N: the titles go on counting"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1"
press "$id" ctrl+n
id2="$(wait_window "Tavlo Editor - Untitled2")" || fail "no Untitled2"
press "$id2" ctrl+n
id3="$(wait_window "Tavlo Editor - Untitled3")" || fail "no Untitled3"
press "$id3" ctrl+w
wait_gone "Tavlo Editor - Untitled3"
press "$id2" ctrl+n
id4="$(wait_window "Tavlo Editor - Untitled4")" || fail "no Untitled4 after closing Untitled3"
[ "$(editor_titles | tr '\n' '|')" = "Tavlo Editor - Untitled1|Tavlo Editor - Untitled2|Tavlo Editor - Untitled4|" ] \
    || fail "windows are $(editor_titles | tr '\n' ',')"
shot "03-window-count"

step "10. Ctrl+Q with three windows open ends the program with status 0"
quit_app "$id4" "Ctrl+Q with three windows"

if [ "$smoke" -eq 1 ]; then
    step "smoke run passed in ${SECONDS} s; screenshot in $log_dir"
    exit 0
fi

# ---------------------------------------------------------------------------
step "1. no argument: one Untitled1 window; Ctrl+S asks for a name and writes the default program"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no window named Tavlo Editor - Untitled1"
[ "$(count_windows "Tavlo Editor.*")" -eq 1 ] || fail "more than one window at start: $(editor_titles)"
press "$id" ctrl+s
answer_file_dialog "Select Filename to save" "$work/saved/first.tvl"
wait_window "Tavlo Editor - first.tvl" >/dev/null || fail "the window was not renamed after the file"
wait_for "first.tvl was not written" 10 test -s "$work/saved/first.tvl"
[ "$(stat -c %s "$work/saved/first.tvl")" -eq 117 ] || fail "first.tvl is not 117 bytes"
same_file "$work/saved/first.tvl" "$defaults" || fail "first.tvl is not the default program (offsets $(differing_offsets "$work/saved/first.tvl" "$defaults"))"
shot "01-untitled-saved"

step "2. a pad note and the tempo typed in; Ctrl+S saves without a dialog, changing exactly those bytes"
type_into_box "$id" "${pad_a1_note[@]}" 60
type_into_box "$id" "${tempo_box[@]}" 100
# Tempo 100 is 0, 100 in the device's two parts; note 60 is 0x3c.
write_program "$work/expected-edited.tvl" 18=00 19=64 27=3c
save_until_same "$id" "$work/saved/first.tvl" "$work/expected-edited.tvl" "edited save"
no_window "Select Filename to save" || fail "Ctrl+S on a saved window asked for a name"
[ "$(differing_offsets "$work/saved/first.tvl" "$defaults")" = "18 19 27" ] \
    || fail "the edit changed offsets $(differing_offsets "$work/saved/first.tvl" "$defaults")"
shot "02-edited-saved"
quit_app "$id" "edited window"

# ---------------------------------------------------------------------------
step "4. Ctrl+O a valid file opens it in a new window; a 116-byte file gives Bad File Format and no window"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1"
press "$id" ctrl+o
answer_file_dialog "Select File" "$work/programs/my program.tvl"
opened="$(wait_window "Tavlo Editor - my program.tvl")" || fail "Open did not bring a window named after the file"
shot "04-opened"
press "$opened" ctrl+o
answer_file_dialog "Select File" "$work/short.tvl"
box="$(wait_window "Tavlo Editor")" || fail "no message box for the 116-byte file"
shot "04-bad-file-format"
press "$box" Return
wait_gone "Tavlo Editor"
[ "$(count_windows "Tavlo Editor - .*")" -eq 2 ] || fail "a window opened for the bad file: $(editor_titles | tr '\n' ',')"
quit_app "$opened" "open"

# ---------------------------------------------------------------------------
step "5. a program file on the command line, its path holding a blank"
start_app "$work" "programs/my program.tvl"
id="$(wait_window "Tavlo Editor - my program.tvl")" || fail "no window named after the file"
no_window "Tavlo Editor - Untitled.*" || fail "an Untitled window opened beside the file"
# The window holds the file's program: saving it writes the same bytes back.
cp "$work/programs/my program.tvl" "$work/my-program-before.tvl"
save_until_same "$id" "$work/programs/my program.tvl" "$work/my-program-before.tvl" "command-line file"
shot "05-command-line-file"
quit_app "$id" "file start"

step "5. a broken file on the command line: the message, then an Untitled1 window"
start_app "$work" broken.tvl
box="$(wait_window "Tavlo Editor")" || fail "no message box for the broken file"
shot "05-bad-file-message"
press "$box" Return
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1 window after the message"
quit_app "$id" "broken-file start"

# ---------------------------------------------------------------------------
step "6. Copy Program in one window, Paste Pad Bank B and then All in another"
start_app "$work" programs/distinct.tvl
source_window="$(wait_window "Tavlo Editor - distinct.tvl")" || fail "no window for distinct.tvl"
press "$source_window" ctrl+n
target="$(wait_window "Tavlo Editor - Untitled2")" || fail "no Untitled2"
press "$source_window" ctrl+shift+c
# Edit > Paste Program > Pad Bank B: the second item, then the third of its sub-menu.
menu "$target" Edit 2 2
press "$target" ctrl+s
answer_file_dialog "Select Filename to save" "$work/saved/pasted.tvl"
wait_window "Tavlo Editor - pasted.tvl" >/dev/null || fail "the pasted window was not renamed"
# Bank B of the copy, and nothing else of it.
bank_b=()
for change in "${distinct_changes[@]}"; do
    offset="${change%%=*}"
    [ "$offset" -ge 59 ] && [ "$offset" -le 90 ] && bank_b+=("$change")
done
write_program "$work/expected-bank-b.tvl" "${bank_b[@]}"
save_until_same "$target" "$work/saved/pasted.tvl" "$work/expected-bank-b.tvl" "Paste Pad Bank B"
shot "06-pasted-bank-b"
press "$target" ctrl+shift+v
save_until_same "$target" "$work/saved/pasted.tvl" "$work/programs/distinct.tvl" "Paste All"
shot "06-pasted-all"
quit_app "$target" "copy and paste"

# ---------------------------------------------------------------------------
step "7. Auto Populate: MAJOR from C4 on A AND B, then TOGGLE; Escape closes the tool and it opens again"
# Every pad momentary to begin with, so that TOGGLE shows.
momentary=()
for p in 0 1 2 3 4 5 6 7; do momentary+=("$((30 + 4 * p))=00" "$((62 + 4 * p))=00"); done
write_program "$work/programs/momentary.tvl" "${momentary[@]}"
start_app "$work" programs/momentary.tvl
id="$(wait_window "Tavlo Editor - momentary.tvl")" || fail "no window for momentary.tvl"
menu "$id" Tools 1
tool="$(wait_window "Auto Populate Tool")" || fail "Auto Populate did not open"
activate "$tool"
click "$tool" 37 98                 # "Set scale" check box
click "$tool" 180 91                # scale list
wait_for "the scale list did not open" 10 has_window menu
xdotool key --delay 50 Down Down Return    # CHROMATIC UP -> MAJOR
wait_for "the scale list did not close" 10 no_window menu
click "$tool" 214 106               # start note box
xdotool key ctrl+a
xdotool type --delay 20 60
xdotool key Return
click "$tool" 311 213               # APPLY TO A AND B
shot "07-auto-populate-major"
notes_a=(3c 3e 40 41 43 45 47 48)
notes_b=(48 4a 4c 4d 4f 51 53 54)
major=("${momentary[@]}")
for p in 0 1 2 3 4 5 6 7; do major+=("$((27 + 4 * p))=${notes_a[$p]}" "$((59 + 4 * p))=${notes_b[$p]}"); done
write_program "$work/expected-major.tvl" "${major[@]}"
save_until_same "$id" "$work/programs/momentary.tvl" "$work/expected-major.tvl" "MAJOR from C4"
activate "$tool"
click "$tool" 37 98                 # scale off: this fill only sets the trigger type
click "$tool" 37 228                # "Set CC Type" check box
click "$tool" 187 229               # trigger type list
wait_for "the trigger type list did not open" 10 has_window menu
xdotool key --delay 50 Down Return   # MOMENTARY -> TOGGLE
wait_for "the trigger type list did not close" 10 no_window menu
click "$tool" 311 213               # APPLY TO A AND B
toggled=()
for p in 0 1 2 3 4 5 6 7; do toggled+=("$((27 + 4 * p))=${notes_a[$p]}" "$((59 + 4 * p))=${notes_b[$p]}"); done
write_program "$work/expected-toggle.tvl" "${toggled[@]}"
save_until_same "$id" "$work/programs/momentary.tvl" "$work/expected-toggle.tvl" "TOGGLE"
activate "$tool"
click "$tool" 10 10                 # away from any field, so that Escape reaches the window
xdotool key Escape
wait_gone "Auto Populate Tool"
menu "$id" Tools 1
tool="$(wait_window "Auto Populate Tool")" || fail "Auto Populate did not open again"
shot "07-auto-populate-again"
activate "$tool"
xdotool key Escape
wait_gone "Auto Populate Tool"
quit_app "$id" "auto populate"

# ---------------------------------------------------------------------------
step "9. SEND with no device open opens Device Setup"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1"
activate "$id"
panel_click "$id" "${send_program1[@]}"
setup="$(wait_window " ")" || fail "SEND without a device did not open Device Setup"
shot "09-send-opens-device-setup"
click "$setup" 240 402              # CANCEL
wait_gone " "
quit_app "$id" "send without a device"

# ---------------------------------------------------------------------------
step "8. the simulated controller: Device Setup, SEND and GET on PROGRAM 3; a window that asked nothing keeps its program"
sim_log="$work/simulator.log"
rm -f "$sim_log"
cp "$work/programs/distinct.tvl" "$work/a.tvl"
cp "$work/programs/my program.tvl" "$work/b.tvl"
export TAVLO_MIDI=simulator TAVLO_SIMULATOR_LOG="$sim_log"
start_app "$work" a.tvl
unset TAVLO_MIDI TAVLO_SIMULATOR_LOG
win_a="$(wait_window "Tavlo Editor - a.tvl")" || fail "no window for a.tvl"
press "$win_a" ctrl+o
answer_file_dialog "Select File" "$work/b.tvl"
win_b="$(wait_window "Tavlo Editor - b.tvl")" || fail "no window for b.tvl"
menu "$win_b" Options 1
setup="$(wait_window " ")" || fail "Device Setup did not open"
click "$setup" 100 102              # the first input, Tavlo Simulator
click "$setup" 100 262              # the first output
shot "08-device-setup"
click "$setup" 64 402               # OK
wait_gone " "

activate "$win_a"
panel_click "$win_a" "${send_program3[@]}"
sent="$(hex_of "$work/a.tvl" | sed 's/^\(.\{14\}\)00/\103/')"
wait_for "the simulator did not receive program 3" 20 grep -q "^send slot=3 $sent\$" "$sim_log"

type_into_box "$win_a" "${pad_a1_note[@]}" 99
type_into_box "$win_b" "${pad_a1_note[@]}" 77
activate "$win_a"
panel_click "$win_a" "${get_program3[@]}"
wait_for "the simulator did not answer the request" 20 grep -q "^dump slot=3 inputs=1 " "$sim_log"
grep -q "^request slot=3\$" "$sim_log" || fail "no request for slot 3 in the simulator's log"
cp "$work/programs/distinct.tvl" "$work/expected-a.tvl"
save_until_same "$win_a" "$work/a.tvl" "$work/expected-a.tvl" "GET on PROGRAM 3"
write_program "$work/expected-b.tvl" 27=4d
save_until_same "$win_b" "$work/b.tvl" "$work/expected-b.tvl" "the window that asked nothing"
shot "08-send-and-get"
quit_app "$win_b" "simulated controller"

# ---------------------------------------------------------------------------
step "10. closing the last window ends the program with status 0"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1"
shot "10-last-window"
press "$id" alt+F4                  # the window manager's close, as the title bar's button
expect_clean_exit "closing the last window"

# ---------------------------------------------------------------------------
step "open a program file as the desktop does"
desktop_env=(env "XDG_DATA_DIRS=$prefix/share:/usr/share" "PATH=$prefix/bin:$PATH")
type="$("${desktop_env[@]}" gio info -a standard::content-type "$work/programs/my program.tvl" | sed -n 's/.*content-type: //p')"
[ "$type" = "application/x-tavlo-program" ] || fail "a program file's type is '$type'"
(cd "$work" && "${desktop_env[@]}" gio open "programs/my program.tvl") >>"$log_dir/editor.log" 2>&1 || fail "gio open"
id="$(wait_window "Tavlo Editor - my program.tvl")" || fail "the desktop did not start the editor with the file"
pid="$(xdotool getwindowpid "$id")"
shot "11-opened-from-desktop"
press "$id" ctrl+q
wait_for "the editor started by the desktop did not quit" 20 test ! -d "/proc/$pid"

step "passed in ${SECONDS} s; screenshots in $log_dir"
