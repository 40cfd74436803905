#!/usr/bin/env bash
# Installs what is missing, builds the desktop program and starts it.
source "$(dirname "$0")/lib.sh"

ensure_packages "${QUORVEL_RUN_PACKAGES[@]}"
build "$QUORVEL_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF
exec "$QUORVEL_ROOT/build/app/qt/quorvel" "$@"
