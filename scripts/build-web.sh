#!/usr/bin/env bash
# Installs what is missing and builds the browser page into build-web/app/web/: index.html
# beside quorvel.js, quorvel.wasm and the page's scripts, ready for any static host.
# Usage: scripts/build-web.sh [CMAKE_OPTION...]   (the check adds -DQUORVEL_WERROR=ON)
# QUORVEL_WEB_BUILD names another build folder (the check builds the page twice).
source "$(dirname "$0")/lib.sh"

build=${QUORVEL_WEB_BUILD:-$QUORVEL_ROOT/build-web}
ensure_packages "${QUORVEL_WEB_PACKAGES[@]}"
emcmake cmake -S "$QUORVEL_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(jobs)"
echo "The page is in $build/app/web/"
