#!/usr/bin/env bash
# Builds the browser page, its flow variant and a minimal Emscripten page, then measures them
# in headless Chromium (see bench/web.mjs for the figures and their goals).
# Usage: bench/web.sh [RUNS] [first-frame]   (first-frame: only the first frame's figures)
source "$(dirname "$0")/../scripts/lib.sh"

"$QUORVEL_ROOT/scripts/build-web.sh" >/dev/null
cmake --build "$QUORVEL_ROOT/build-web" -j "$(jobs)" --target quorvel-web-flow-bench quorvel-web-minimal >/dev/null
install_web_modules >/dev/null
node "$QUORVEL_ROOT/bench/web.mjs" "$QUORVEL_ROOT/build-web" "${1:-9}" ${2:+"$2"}
