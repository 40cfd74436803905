#!/usr/bin/env bash
# Builds the browser page and serves it on 127.0.0.1 for playing: open the address it prints.
# Usage: scripts/play-web.sh [PORT]   (default 8484)
source "$(dirname "$0")/lib.sh"

port=${1:-8484}
"$QUORVEL_ROOT/scripts/build-web.sh"
echo "Play quorvel at http://127.0.0.1:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$QUORVEL_ROOT/build-web/app/web"
