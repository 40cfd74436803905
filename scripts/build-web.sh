#!/usr/bin/env bash
# Installs what is missing and builds the browser page into build-web/app/web/: index.html
# beside quorvel.js, quorvel.wasm and the page's scripts, ready for any static host.
# Usage: scripts/build-web.sh [CMAKE_OPTION...]   (the check adds -DQUORVEL_WERROR=ON)
source "$(dirname "$0")/lib.sh"

ensure_packages "${QUORVEL_WEB_PACKAGES[@]}"
emcmake cmake -S "$QUORVEL_ROOT" -B "$QUORVEL_ROOT/build-web" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$QUORVEL_ROOT/build-web" -j "$(jobs)"
echo "The page is in $QUORVEL_ROOT/build-web/app/web/"
