#!/usr/bin/env bash
# Installs what the build, the tests and the program need (Debian 12), then
# configures and builds.  Usage: scripts/setup.sh [--build-dir DIR] [--sanitize LIST]
#                                               [--clang] [--fuzz] [--no-build]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/build"
sanitize=""
use_clang=0
fuzz=0
do_build=1

while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build_dir="$2"; shift 2 ;;
        --sanitize)  sanitize="$2"; shift 2 ;;
        --clang)     use_clang=1; shift ;;
        --fuzz)      fuzz=1; use_clang=1; shift ;;
        --no-build)  do_build=0; shift ;;
        *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake ninja-build pkg-config git
    clang libclang-rt-14-dev
    juce-modules-source
    libgtest-dev googletest libbenchmark-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libpng-dev libjpeg-dev zlib1g-dev
    fonts-urw-base35 fonts-liberation2
    xvfb xauth openbox xdotool imagemagick x11-utils
    desktop-file-utils xdg-utils zenity libglib2.0-bin procps
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    echo "setup.sh: installing ${missing[*]}"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "$do_build" -eq 1 ] || exit 0

cmake_args=(-S "$root" -B "$build_dir" -G Ninja)
if [ "$use_clang" -eq 1 ]; then
    cmake_args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
if [ -n "$sanitize" ]; then
    cmake_args+=("-DTAVLO_SANITIZE=$sanitize")
fi
if [ "$fuzz" -eq 1 ]; then
    cmake_args+=(-DTAVLO_BUILD_FUZZERS=ON)
fi

cmake "${cmake_args[@]}"
cmake --build "$build_dir" --parallel "${TAVLO_JOBS:-$(nproc)}"
