#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages and build, see setup.sh) and starts
# the editor. Arguments go to the editor: program files to open.
#   scripts/run.sh [FILE.tvl ...]
#   TAVLO_MIDI=simulator scripts/run.sh      with the simulated controller
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVLO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" --build-dir "$build_dir"

if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: no X display (DISPLAY is not set); to try it on a virtual one:" >&2
    echo "        scripts/with-display.sh $build_dir/bin/TavloEditor" >&2
    exit 1
fi

# Relative file names stay relative to the caller's working directory.
exec "$build_dir/bin/TavloEditor" "$@"
