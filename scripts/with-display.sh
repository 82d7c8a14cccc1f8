#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager (openbox).
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: with-display.sh COMMAND [ARGS...]" >&2
    exit 2
fi

inner="$(mktemp)"
wm_log="$(mktemp)"
trap 'rm -f "$inner" "$wm_log"' EXIT
cat > "$inner" <<'INNER'
#!/usr/bin/env bash
wm_log="$1"; shift
openbox >"$wm_log" 2>&1 &
wm=$!
# Wait until the window manager owns the screen before anything maps a window:
# without it, window tests fail for reasons nothing names.
ready=0
for _ in $(seq 1 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then ready=1; break; fi
    if ! kill -0 "$wm" 2>/dev/null; then break; fi
    sleep 0.05
done
if [ "$ready" -ne 1 ]; then
    if kill -0 "$wm" 2>/dev/null; then
        echo "with-display.sh: openbox did not take the screen of display $DISPLAY within 10 s" >&2
        kill "$wm" 2>/dev/null || true
    else
        echo "with-display.sh: openbox ended before it took the screen of display $DISPLAY" >&2
    fi
    sed 's/^/openbox: /' "$wm_log" >&2
    exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
exit $status
INNER
chmod +x "$inner"

# Not exec'd: the trap must still remove the inner script. -noreset: a server that
# resets when its last client leaves (the readiness check above, before openbox has
# connected) drops a connection being made meanwhile, openbox's among them.
status=0
xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp -noreset" "$inner" "$wm_log" "$@" || status=$?
exit $status
