#!/bin/bash
# The real program on a real X server: it maps at its size with the menu bar, shows the
# game, answers Alt+F Q and Enter by quitting with 0 and keeps the settings.
# Usage (inside xvfb-run): xvfb_window_test.sh QUORVEL OUTDIR
source "$(dirname "$0")/xvfb_common.sh"

"$program" >"$work/log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class quorvel | head -1)
[ -n "$window" ] || fail "no window mapped"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 196))
[ "$WIDTH" -eq 484 ] || fail "width $WIDTH"
[ "$menu" -ge 15 ] && [ "$menu" -le 40 ] || fail "menu bar height $menu"
sleep 1
import -window root "$out/xvfb_window.png" || fail "no screenshot"

pixel() { convert "$out/xvfb_window.png" -format "%[hex:p{$1,$2}]" info:; }
# The game area's corner is the sheet's green background; the board's first cell is teal.
[ "$(pixel $((X + 2)) $((Y + menu + 2)))" = 008000 ] || fail "no game picture"
[ "$(pixel $((X + 105)) $((Y + menu + 10)))" = 008080 ] || fail "no board"
# The menu bar carries text: more than a couple of colours.
colours=$(convert "$out/xvfb_window.png" -crop "${WIDTH}x${menu}+$X+$Y" -format %k info:)
[ "$colours" -gt 2 ] || fail "menu bar without text"

# Waits up to 10 s for a command to succeed.
await() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "timed out: $*"
}
windows() { [ "$(xdotool search --onlyvisible --class quorvel | wc -l)" -ge "$1" ]; }
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+f
await windows 2
xdotool key q
await xdotool search --onlyvisible --name '^\[File\]-\[Quit\]$'
xdotool key Return
for _ in $(seq 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "still running after Quit"
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status"
[ "$(stat -c %s "$XDG_DATA_HOME/quorvel/Quorvel.hsc" 2>/dev/null)" = 52 ] || fail "no score file"
echo "1 passed, 0 failed"
