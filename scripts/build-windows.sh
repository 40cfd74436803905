#!/bin/sh
# Builds the Windows program (32-bit, MinGW-w64) alone into build-win32/ and says where it is.
# Usage: scripts/build-windows.sh [extra cmake configure options]
# Then `cmake --build build-win32 && ctest --test-dir build-win32` runs the tests under Wine.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-win32"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel "$@"
cmake --build "$build" --target quorvel -j"$(nproc)"
echo "Windows program: $build/app/win32/quorvel.exe"
