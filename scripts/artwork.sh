#!/usr/bin/env bash
# Redraws the artwork into resources/ (all images, or the ones named).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVLO_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" --build-dir "$build_dir" --no-build
[ -d "$build_dir" ] || cmake -S "$root" -B "$build_dir" -G Ninja
cmake --build "$build_dir" --target tavlo_artwork_generator
"$build_dir/bin/tavlo_artwork_generator" "$root/resources" "$@"
