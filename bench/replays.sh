#!/usr/bin/env bash
# Builds quorvel-sim and the browser page, then measures how long each takes to check two
# replays beside `wc -l` on them, and the page's longest main-thread task meanwhile (see
# bench/replays.mjs). Usage: bench/replays.sh [RUNS]
source "$(dirname "$0")/../scripts/lib.sh"

build "$QUORVEL_ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
"$QUORVEL_ROOT/scripts/build-web.sh" >/dev/null
install_web_modules >/dev/null
node "$QUORVEL_ROOT/bench/replays.mjs" "$QUORVEL_ROOT/build-web" "$QUORVEL_ROOT/build/app/sim/quorvel-sim" "${1:-5}"
