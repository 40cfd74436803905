#!/usr/bin/env bash
# Builds the browser page and serves it on 127.0.0.1 for playing: open the address it prints.
# Usage: scripts/play-web.sh [PORT]   (default 8484)
source "$(dirname "$0")/lib.sh"

port=${1:-8484}
"$QUORVEL_ROOT/scripts/build-web.sh"
# Compressed, as a web server sends the page: the program is a third of its size gzipped.
exec python3 "$QUORVEL_ROOT/scripts/serve-web.py" "$QUORVEL_ROOT/build-web/app/web" "$port"
