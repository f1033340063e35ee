#!/usr/bin/env bash
# Configures and builds one target: build.sh x86_64|i686 [cmake args...]
# BUILD_ROOT chooses the folder that holds the build trees (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x86_64}
shift || true
dir="${BUILD_ROOT:-$root/build}/$arch"
cmake -S "$root" -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$arch-w64-mingw32.cmake" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
