#!/usr/bin/env bash
# check_layers.sh names every upward include of a small tree, in both forms, and only those.
# Usage: refuses_upward.sh
set -uo pipefail
here=$(dirname "$(realpath "$0")")
found=$("$here/check_layers.sh" "$here/upward" | sort)
status=${PIPESTATUS[0]}
expected="game/flow.cpp includes program/program.h, which is not below game/
scores/settings.cpp includes game/game.h, which is not below scores/
view/draw.cpp includes ../program/program.h, which is not below view/"
[ "$status" -ne 0 ] || { echo "FAIL: check_layers.sh passed an upward include"; exit 1; }
[ "$found" = "$expected" ] || { printf 'FAIL: found\n%s\nexpected\n%s\n' "$found" "$expected"; exit 1; }
echo "1 passed, 0 failed"
