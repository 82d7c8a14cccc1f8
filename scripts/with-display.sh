#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager (openbox).
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: with-display.sh COMMAND [ARGS...]" >&2
    exit 2
fi

inner="$(mktemp)"
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
#!/usr/bin/env bash
openbox >/dev/null 2>&1 &
wm=$!
# Wait until the window manager owns the screen before anything maps a window.
for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
exit $status
INNER
chmod +x "$inner"

exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$inner" "$@"
