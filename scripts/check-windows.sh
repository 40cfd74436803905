#!/usr/bin/env bash
# Builds the Windows program and its tests with MinGW-w64 and runs them under Wine.
source "$(dirname "$0")/lib.sh"

# Wine is a 32-bit program here: only this stage needs the i386 architecture.
ensure_i386
ensure_packages "${QUORVEL_TEST_PACKAGES[@]}" "${QUORVEL_WINE_PACKAGES[@]}"

"$QUORVEL_ROOT/scripts/build-windows.sh" -DQUORVEL_WERROR=ON
cmake --build "$QUORVEL_ROOT/build-win32" -j "$(jobs)"
ctest --test-dir "$QUORVEL_ROOT/build-win32" --output-on-failure --no-tests=error -j "$(jobs)" --timeout 600
