#!/usr/bin/env bash
# Builds the Windows program and its tests with MinGW-w64 and runs them under Wine.
source "$(dirname "$0")/lib.sh"

"$QUORVEL_ROOT/scripts/build-windows.sh"
cmake --build "$QUORVEL_ROOT/build-win32" -j "$(jobs)"
ctest --test-dir "$QUORVEL_ROOT/build-win32" --output-on-failure --no-tests=error -j "$(jobs)" --timeout 600
