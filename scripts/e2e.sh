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
#
# A gesture is sent only once its target is ready for it, and its effect is then
# polled for, the program being woken while it waits (see wake_app). A gesture whose
# effect does not show is sent again, a bounded number of times, only once the program
# waits for events with the effect still missing, and only where that cannot do the
# action twice; keys that open a dialog are not sent again once the program has started
# zenity. Time-outs are generous for the sanitizer builds on a loaded machine; a passing
# step waits only for its effect.

shot() { import -window root "$log_dir/$1.png" 2>/dev/null || true; }

fail() {
    echo "e2e: FAIL: $*" >&2
    shot "failure"
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    echo "e2e: the editor's output is in $log_dir/editor.log" >&2
    exit 1
}

step() { echo "e2e: $*"; }

# Runs the command until it succeeds, for at least $1 seconds; returns its last status.
# Every two seconds of waiting it wakes the program (see wake_app).
poll() { poll_waking 2 "$@"; }

# The same, waking the program every $1 seconds (0: never).
poll_waking() {
    local every="$1" deadline=$((SECONDS + $2 + 1)) wake=$((SECONDS + $1))
    shift 2
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        if [ "$every" -gt 0 ] && [ $SECONDS -ge $wake ]; then
            wake_app
            wake=$((SECONDS + every))
        fi
        sleep 0.1
    done
}

# JUCE reads its X connection only when there is more to read on it, so events that
# Xlib took in during another call of the program wait, unhandled, until more come (a
# key handled twenty seconds late, when the next one came, under ThreadSanitizer). A
# change of a property of one of its windows, which it ignores, makes it take them.
wake_app() {
    local id
    [ -n "$app_pid" ] || return 0
    id="$(xdotool search --pid "$app_pid" 2>/dev/null | head -n 1)"
    [ -z "$id" ] || xprop -id "$id" -f _E2E_WAKE 32c -set _E2E_WAKE "$SECONDS" 2>/dev/null || true
}

# Polls the command for $2 seconds; fails with the message unless it succeeds.
wait_for() {
    local message="$1"
    shift
    poll "$@" || fail "$message"
}

# Sends a gesture until its effect shows, giving each try $2 seconds, three tries at
# most. The gesture is sent again only while its effect has not shown and the program
# waits for events: a program still at work (a slow window, a sanitizer build on a busy
# machine) may yet answer the first, and a second could then do the action twice.
# An effect that comes only once the waiting program is woken is noted in the log.
#   retry WHAT SECONDS EFFECT... -- GESTURE...
retry() {
    local what="$1" seconds="$2"
    shift 2
    local -a effect=()
    while [ "$1" != "--" ]; do
        effect+=("$1")
        shift
    done
    shift
    local attempt busy_deadline
    for attempt in 1 2 3; do
        "${effect[@]}" && return 0
        [ "$attempt" -gt 1 ] && echo "e2e: retry: $what (try $attempt, at $SECONDS s)" >&2
        # What the gesture's commands say does not count; its effect does.
        "$@" || true
        poll_waking 0 2 "${effect[@]}" && return 0
        if app_idle 3; then
            wake_app
            if poll_waking 0 2 "${effect[@]}"; then
                echo "e2e: note: $what took effect only after the waiting program was woken (at $SECONDS s)" >&2
                return 0
            fi
        fi
        poll "$seconds" "${effect[@]}" && return 0
        busy_deadline=$((SECONDS + 60))
        until app_idle; do
            "${effect[@]}" && return 0
            [ $SECONDS -lt $busy_deadline ] || break
        done
    done
    fail "$what: no effect after 3 tries"
}

# Whether the program's main thread was waiting for events in its poll, neither working,
# nor waiting for a processor or for another of its threads, at nearly every one of $1
# (10) samples a tenth of a second apart.
app_idle() {
    local samples="${1:-10}" waiting=0 i
    for ((i = 0; i < samples; i++)); do
        if [ "$(cut -d' ' -f3 "/proc/$app_pid/stat" 2>/dev/null)" = S ]; then
            case "$(cat "/proc/$app_pid/wchan" 2>/dev/null)" in *poll* | *select*) waiting=$((waiting + 1)) ;; esac
        fi
        sleep 0.1
    done
    [ $((waiting * 10)) -ge $((samples * 8)) ]
}

not() { ! "$@"; }

# The ids of the visible windows whose whole name matches the regular expression.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
count_windows() { windows_named "$1" | grep -c . || true; }
has_window() { [ -n "$(windows_named "$1")" ]; }
no_window() { ! has_window "$1"; }
window_exists() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
menus_open() { [ "$(count_windows menu)" -ge "$1" ]; }

# Prints the id of the visible window whose whole name is $1, waiting up to $2 s (30).
wait_window() {
    local deadline=$((SECONDS + ${2:-30} + 1)) id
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

wait_gone() { wait_for "the window '$1' is still open" 30 no_window "$1"; }

name_of() { xdotool getwindowname "$1" 2>/dev/null || echo "window $1"; }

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

app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }

# "X Y WIDTH HEIGHT" of window $1's client area on the screen, read from the window
# itself, so that no click depends on where a window opens; nothing unless viewable.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        /Map State: IsViewable/ { viewable = 1 }
        END { if (viewable) print x, y, w, h }'
}

# Moves the pointer to (x, y) of the screen and waits until it is there.
pointer_at() { [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:$1 y:$2" ]; }
pointer_to() {
    pointer_at "$1" "$2" && return 0
    xdotool mousemove "$1" "$2"
    wait_for "the pointer did not reach $1,$2" 10 pointer_at "$1" "$2"
}

# Off every window, so that no menu bar lights the name under the pointer.
park_pointer() {
    local -a screen
    read -r -a screen <<<"$(xdotool getdisplaygeometry)"
    pointer_to $((screen[0] - 1)) $((screen[1] - 1))
}

# The grey levels (or, rgb_rect, the red, green and blue levels) of the W x H
# rectangle at (X, Y) of window $1's client area as the screen shows it, a row a line.
# import waits for a click on some window when the one named has gone: hence the limit.
grab() { timeout 5 import -window "$1" -crop "$4x$5+$2+$3" +repage -depth 8 "$6:-" 2>/dev/null || true; }
grey_rect() { grab "$@" gray | od -An -v -tu1 -w"$4"; }
rgb_rect() { grab "$@" rgb | od -An -v -tu1 -w$((3 * $4)); }

# The menu bar of editor window $1 as JUCE last drew it: "enabled" or "disabled", then
# the centre x of each menu name from the left. JUCE disables the bar of every window
# but the one it takes for the active window, which it learns a moment after X moved
# the focus; until then clicks on the bar are ignored and keys reach the window JUCE
# took for the active one before. Read with the pointer off the bar.
menu_bar() {
    local -a g
    read -r -a g <<<"$(geometry "$1")"
    [ ${#g[@]} -eq 4 ] || return 0
    local bar=$((g[3] - 750))
    grey_rect "$1" 0 4 "${g[2]}" $((bar - 8)) | awk -v width="${g[2]}" '
        { for (i = 1; i <= width; i++) if (NR == 1 || $i < low[i]) low[i] = $i }
        END {
            # A name is a run of columns with text, apart from the next by a wide gap;
            # enabled text is black, disabled text grey.
            darkest = 255; n = 0; first = 0; last = -100
            for (i = 1; i <= width; i++) {
                if (low[i] < darkest) darkest = low[i]
                if (low[i] >= 190) continue
                if (i - last > 8) {
                    if (first) centre[++n] = int((first + last) / 2) - 1
                    first = i
                }
                last = i
            }
            if (first) centre[++n] = int((first + last) / 2) - 1
            printf "%s", (NR > 0 && darkest < 60) ? "enabled" : "disabled"
            for (k = 1; k <= n; k++) printf " %d", centre[k]
            print ""
        }'
}

is_editor() { case "$(name_of "$1")" in "Tavlo Editor - "*) return 0 ;; esac; return 1; }

has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

editor_ready() { has_focus "$1" && [ "$(menu_bar "$1" | cut -d' ' -f1)" = enabled ]; }

# Brings window $1 to the front with the focus and waits until it has it, for the
# window manager, for X and, for an editor window, for JUCE too. Returns 1 when the
# window is no longer there (the gesture it was meant for has nothing to reach).
focus() {
    local id="$1" ready=has_focus attempt
    if is_editor "$id"; then
        ready=editor_ready
        park_pointer
    fi
    for attempt in 1 2 3; do
        [ -n "$(geometry "$id")" ] || return 1
        "$ready" "$id" && return 0
        [ "$attempt" -gt 1 ] && echo "e2e: retry: the focus on $(name_of "$id") (try $attempt)" >&2
        xdotool windowactivate "$id" >/dev/null 2>&1 || true
        poll 10 "$ready" "$id" && return 0
    done
    fail "$(name_of "$id") did not take the focus"
}

# Types a key into window $1 the way a user would: bring it to the front, then press.
press() {
    focus "$1" || return 0
    xdotool key --clearmodifiers "$2"
}

# Waits up to 30 s for the program to end; fails unless its exit status is 0.
expect_clean_exit() {
    local status
    poll 30 app_gone || fail "$1: still running 30 s later"
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# Ctrl+Q, again only while the program still runs with its window.
quit_app() {
    retry "$2: Ctrl+Q" 15 app_gone -- press "$1" ctrl+q
    expect_clean_exit "$2"
}

# A click at (x, y) of window $1's client area, once the window has the focus.
click() {
    focus "$1" || return 0
    local -a g
    read -r -a g <<<"$(geometry "$1")"
    [ ${#g[@]} -eq 4 ] || return 0
    pointer_to $((g[0] + $2)) $((g[1] + $3))
    xdotool click 1
}

# An editor window's panel lies below its menu bar: panel point (x, y) in the client area.
panel_y() {
    local -a g
    read -r -a g <<<"$(geometry "$1")"
    echo $(($2 + g[3] - 750))
}

panel_click() { click "$1" "$2" "$(panel_y "$1" "$3")"; }

# Whether the number box around client point (x, y) of window $1 shows selected text,
# which the focused box draws in cyan once it has taken Ctrl+A.
box_selected() {
    rgb_rect "$1" $(($2 - 30)) $(($3 - 7)) 60 14 | awk '
        { for (i = 1; i + 2 <= NF; i += 3) if ($i < 30 && $(i + 1) > 60 && $(i + 2) > 60) n++ }
        END { exit !(n >= 10) }'
}

# Types a value into the number box at client point (x, y) of window $1 as a user does:
# click, select what is there, type, Return. The click and the selection are repeated
# until the box shows its text selected; what is typed then replaces the selection.
type_into() {
    local id="$1" x="$2" y="$3"
    retry "select the number box at $x,$y of $(name_of "$id")" 5 box_selected "$id" "$x" "$y" \
        -- select_box "$id" "$x" "$y"
    xdotool type --delay 20 "$4"
    xdotool key Return
    wait_for "the number box at $x,$y of $(name_of "$id") did not take the typed $4" 10 not box_selected "$id" "$x" "$y"
}
select_box() {
    click "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a
}

type_into_box() { type_into "$1" "$2" "$(panel_y "$1" "$3")" "$4"; }

# Whether the check box at client point (x, y) of window $1 shows its cross.
ticked() {
    grey_rect "$1" $(($2 - 2)) $(($3 - 2)) 4 4 | awk '
        { for (i = 1; i <= NF; i++) if ($i < 120) n++ }
        END { exit !(n >= 4) }'
}

# Clicks the check box at client point (x, y) of window $1 until it shows state $4
# (on or off); it is clicked only while it shows the other.
set_check() {
    local effect=(ticked "$1" "$2" "$3")
    [ "$4" = on ] || effect=(not ticked "$1" "$2" "$3")
    retry "turn the check box at $2,$3 of $(name_of "$1") $4" 5 "${effect[@]}" -- click "$1" "$2" "$3"
}

# Whether the row around client y $2 of a Device Setup list is filled as selected.
row_selected() {
    grey_rect "$1" 40 $(($2 - 5)) 240 10 | awk '
        { for (i = 1; i <= NF; i++) if ($i >= 78 && $i <= 92) n++ }
        END { exit !(n >= 1000) }'
}

# Opens menu $2 (File, Edit, Tools, Options, Window) of editor window $1 and picks
# the item reached with $3 Down presses; with $4, the item of its sub-menu reached
# with $4 more. The name is clicked where the bar shows it, and clicked again while no
# menu opens; the keys are sent once, since a menu that is open takes every key.
menu() {
    local index
    case "$2" in
        File) index=1 ;; Edit) index=2 ;; Tools) index=3 ;; Options) index=4 ;; Window) index=5 ;;
        *) fail "no menu $2" ;;
    esac
    wait_for "a menu was open before the $2 menu" 10 no_window menu
    retry "open the $2 menu of $(name_of "$1")" 5 has_window menu -- open_menu "$1" "$index" "$2"
    xdotool key --repeat "$3" --delay 50 Down
    if [ -n "${4:-}" ]; then
        xdotool key Right
        wait_for "the sub-menu of $2 did not open" 10 menus_open 2
        [ "$4" -gt 0 ] && xdotool key --repeat "$4" --delay 50 Down
    fi
    xdotool key Return
    wait_for "the $2 menu did not close" 10 no_window menu
}
open_menu() {
    focus "$1" || return 0
    local -a bar
    read -r -a bar <<<"$(menu_bar "$1")"
    [ ${#bar[@]} -gt "$2" ] || fail "the menu bar of $(name_of "$1") shows no $3 (read: ${bar[*]})"
    click "$1" "${bar[$2]}" 12
}

# Whether a text field of GTK dialog $1 is focused and ready for typing: GTK draws the
# focused field's frame (and a selection) in its accent blue only once it has the focus.
# The strip at the top holds the name field or the location bar; the sidebar is left out.
gtk_field_focused() {
    local -a g
    read -r -a g <<<"$(geometry "$1")"
    [ ${#g[@]} -eq 4 ] || return 1
    rgb_rect "$1" 170 0 $((g[2] - 190)) 60 | awk '
        { for (i = 1; i + 2 <= NF; i += 3) if ($i < 120 && $(i + 1) > 100 && $(i + 1) < 180 && $(i + 2) > 180) n++ }
        END { exit !(n >= 200) }'
}

# Whether the Open or Save As dialog titled $1 is on its way: its window shows, or the
# program has started zenity for it. While zenity runs, the program still takes keys,
# so a second Ctrl+O or Ctrl+S would ask again.
dialog_coming() { has_window "$1" || pgrep -P "$app_pid" -x zenity >/dev/null; }

# Answers the file dialog titled $1 with the path $2. zenity's dialog (which setup.sh
# installs) takes a typed path in its name field or its location bar; JUCE's own,
# used when no zenity is found, in its file box.
answer_file_dialog() {
    local dialog
    dialog="$(wait_window "$1")" || fail "no dialog '$1'"
    if command -v zenity >/dev/null; then
        if [ "$1" = "Select File" ]; then
            retry "the location bar of '$1'" 5 gtk_field_focused "$dialog" -- press "$dialog" ctrl+l
        else
            focus "$dialog" || fail "the dialog '$1' closed"
            wait_for "the name field of '$1' did not take the focus" 30 gtk_field_focused "$dialog"
        fi
        xdotool key ctrl+a
        xdotool type --delay 10 "$2"
        # A Return may first be taken by the location bar's completion.
        retry "Return in '$1'" 3 no_window "$1" -- press "$dialog" Return
    else
        local -a g
        read -r -a g <<<"$(geometry "$dialog")"
        click "$dialog" 300 $((g[3] - 64))
        xdotool key ctrl+a
        xdotool type --delay 10 "$2"
        # The first Return moves the browser to the typed folder, the second chooses.
        retry "Return in '$1'" 3 no_window "$1" -- press "$dialog" Return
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

# Saves editor window $1 with Ctrl+S and waits until file $2 has been written anew
# (its time is set far back first; the editor replaces the file with a new one).
# A second Ctrl+S only writes the same file again.
save_and_wait() {
    touch -d '2000-01-01' "$2"
    retry "Ctrl+S in $(name_of "$1") to write $2" 10 written_anew "$2" -- press "$1" ctrl+s
}
written_anew() { [ "$(stat -c %Y "$1" 2>/dev/null || echo 0)" -gt 946771200 ]; }

# Ctrl+N in editor window $1, for the window titled $2. The program names the window
# before the window manager shows it, so a window still on its way counts.
new_window() { retry "Ctrl+N in $(name_of "$1") for $2" 15 window_exists "Tavlo Editor - $2" -- press "$1" ctrl+n; }

# Return on the message box $1 until it closes.
dismiss_message() { retry "Return on the message box" 5 no_window "Tavlo Editor" -- press "$1" Return; }

# Opens the combo box list at client point (x, y) of window $1 (a click while it is open
# would close it), then moves through it with the keys after $4 and picks with Return.
pick_from_list() {
    local id="$1" x="$2" y="$3" what="$4"
    shift 4
    wait_for "a menu was open before $what" 10 no_window menu
    retry "open $what" 5 has_window menu -- click "$id" "$x" "$y"
    xdotool key --delay 50 "$@" Return
    wait_for "$what did not close" 10 no_window menu
}

click_and_press() {
    click "$1" "$2" "$3"
    xdotool key --clearmodifiers "$4"
}

# Presses key $2 in editor window $1 for the Open or Save As dialog titled $3.
ask_for_dialog() { retry "$2 in $(name_of "$1") for the dialog '$3'" 20 dialog_coming "$3" -- press "$1" "$2"; }

# Saves editor window $1 again and again until file $2 holds what file $3 holds
# (values shown through combo boxes reach the program a moment later).
save_until_same() {
    local deadline=$((SECONDS + 30))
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
new_window "$id" Untitled2
id2="$(wait_window "Tavlo Editor - Untitled2")" || fail "no Untitled2"
new_window "$id2" Untitled3
id3="$(wait_window "Tavlo Editor - Untitled3")" || fail "no Untitled3"
retry "Ctrl+W in Untitled3" 15 no_window "Tavlo Editor - Untitled3" -- press "$id3" ctrl+w
new_window "$id2" Untitled4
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
ask_for_dialog "$id" ctrl+s "Select Filename to save"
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
ask_for_dialog "$id" ctrl+o "Select File"
answer_file_dialog "Select File" "$work/programs/my program.tvl"
opened="$(wait_window "Tavlo Editor - my program.tvl")" || fail "Open did not bring a window named after the file"
shot "04-opened"
ask_for_dialog "$opened" ctrl+o "Select File"
answer_file_dialog "Select File" "$work/short.tvl"
box="$(wait_window "Tavlo Editor")" || fail "no message box for the 116-byte file"
shot "04-bad-file-format"
dismiss_message "$box"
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
dismiss_message "$box"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1 window after the message"
quit_app "$id" "broken-file start"

# ---------------------------------------------------------------------------
step "6. Copy Program in one window, Paste Pad Bank B and then All in another"
start_app "$work" programs/distinct.tvl
source_window="$(wait_window "Tavlo Editor - distinct.tvl")" || fail "no window for distinct.tvl"
new_window "$source_window" Untitled2
target="$(wait_window "Tavlo Editor - Untitled2")" || fail "no Untitled2"
press "$source_window" ctrl+shift+c
# Edit > Paste Program > Pad Bank B: the second item, then the third of its sub-menu.
menu "$target" Edit 2 2
ask_for_dialog "$target" ctrl+s "Select Filename to save"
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
set_check "$tool" 37 98 on          # "Set scale"
pick_from_list "$tool" 180 91 "the scale list" Down Down   # CHROMATIC UP -> MAJOR
type_into "$tool" 214 106 60        # start note box
click "$tool" 311 213               # APPLY TO A AND B
shot "07-auto-populate-major"
notes_a=(3c 3e 40 41 43 45 47 48)
notes_b=(48 4a 4c 4d 4f 51 53 54)
major=("${momentary[@]}")
for p in 0 1 2 3 4 5 6 7; do major+=("$((27 + 4 * p))=${notes_a[$p]}" "$((59 + 4 * p))=${notes_b[$p]}"); done
write_program "$work/expected-major.tvl" "${major[@]}"
save_until_same "$id" "$work/programs/momentary.tvl" "$work/expected-major.tvl" "MAJOR from C4"
set_check "$tool" 37 98 off         # scale off: this fill only sets the trigger type
set_check "$tool" 37 228 on         # "Set CC Type"
pick_from_list "$tool" 187 229 "the trigger type list" Down   # MOMENTARY -> TOGGLE
click "$tool" 311 213               # APPLY TO A AND B
toggled=()
for p in 0 1 2 3 4 5 6 7; do toggled+=("$((27 + 4 * p))=${notes_a[$p]}" "$((59 + 4 * p))=${notes_b[$p]}"); done
write_program "$work/expected-toggle.tvl" "${toggled[@]}"
save_until_same "$id" "$work/programs/momentary.tvl" "$work/expected-toggle.tvl" "TOGGLE"
# A click away from any field first, so that Escape reaches the window.
retry "Escape in Auto Populate" 5 no_window "Auto Populate Tool" -- click_and_press "$tool" 10 10 Escape
menu "$id" Tools 1
tool="$(wait_window "Auto Populate Tool")" || fail "Auto Populate did not open again"
shot "07-auto-populate-again"
retry "Escape in the reopened Auto Populate" 5 no_window "Auto Populate Tool" -- press "$tool" Escape
quit_app "$id" "auto populate"

# ---------------------------------------------------------------------------
step "9. SEND with no device open opens Device Setup"
start_app "$work"
id="$(wait_window "Tavlo Editor - Untitled1")" || fail "no Untitled1"
# With Device Setup open, SEND only brings it to the front.
retry "SEND with no device open, for Device Setup" 10 has_window " " -- panel_click "$id" "${send_program1[@]}"
setup="$(wait_window " ")" || fail "SEND without a device did not open Device Setup"
shot "09-send-opens-device-setup"
retry "CANCEL in Device Setup" 15 no_window " " -- click "$setup" 240 402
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
ask_for_dialog "$win_a" ctrl+o "Select File"
answer_file_dialog "Select File" "$work/b.tvl"
win_b="$(wait_window "Tavlo Editor - b.tvl")" || fail "no window for b.tvl"
menu "$win_b" Options 1
setup="$(wait_window " ")" || fail "Device Setup did not open"
retry "select the first input, Tavlo Simulator" 5 row_selected "$setup" 102 -- click "$setup" 100 102
retry "select the first output" 5 row_selected "$setup" 262 -- click "$setup" 100 262
shot "08-device-setup"
retry "OK in Device Setup" 15 no_window " " -- click "$setup" 64 402

# The simulator takes a second SEND or GET as the first.
sent="$(hex_of "$work/a.tvl" | sed 's/^\(.\{14\}\)00/\103/')"
retry "SEND on PROGRAM 3 of a.tvl, for the simulator's log" 10 grep -q "^send slot=3 $sent\$" "$sim_log" \
    -- panel_click "$win_a" "${send_program3[@]}"

type_into_box "$win_a" "${pad_a1_note[@]}" 99
type_into_box "$win_b" "${pad_a1_note[@]}" 77
retry "GET on PROGRAM 3 of a.tvl, for the simulator's dump" 10 grep -q "^dump slot=3 inputs=1 " "$sim_log" \
    -- panel_click "$win_a" "${get_program3[@]}"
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
# The window manager's close, as the title bar's button.
retry "Alt+F4 on the last window" 15 app_gone -- press "$id" alt+F4
expect_clean_exit "closing the last window"

# ---------------------------------------------------------------------------
step "open a program file as the desktop does"
desktop_env=(env "XDG_DATA_DIRS=$prefix/share:/usr/share" "PATH=$prefix/bin:$PATH")
type="$("${desktop_env[@]}" gio info -a standard::content-type "$work/programs/my program.tvl" | sed -n 's/.*content-type: //p')"
[ "$type" = "application/x-tavlo-program" ] || fail "a program file's type is '$type'"
(cd "$work" && "${desktop_env[@]}" gio open "programs/my program.tvl") >>"$log_dir/editor.log" 2>&1 || fail "gio open"
id="$(wait_window "Tavlo Editor - my program.tvl")" || fail "the desktop did not start the editor with the file"
app_pid="$(xdotool getwindowpid "$id")"
shot "11-opened-from-desktop"
retry "Ctrl+Q in the editor started by the desktop" 15 app_gone -- press "$id" ctrl+q

step "passed in ${SECONDS} s; screenshots in $log_dir"
