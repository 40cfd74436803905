#!/bin/bash
# A game in play survives SIGKILL: the next start offers it under File > Resume Last Game,
# and it comes back paused where it was; after P its board is the one quorvel-sim plays the
# kept replay to.
# Usage (inside xvfb-run): xvfb_resume_test.sh QUORVEL OUTDIR QUORVEL_SIM
source "$(dirname "$0")/xvfb_common.sh"
sim=$3

await() { # waits up to 20 s for a command to succeed
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "timed out: $*"
}
start() {
    "$program" --lang=en "$@" >>"$work/log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --class quorvel | head -1)
    [ -n "$window" ] || fail "no window mapped"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu=$((HEIGHT - 196))
    xdotool windowfocus --sync "$window"
}
journal=$XDG_DATA_HOME/quorvel/journal
in_play() { ls "$journal"/in-play-*.in-play; }

start --board=4242
# Two pieces laid, then the pause, each written as it comes.
for cell in "150 55" "170 55"; do
    read -r x y <<<"$cell"
    xdotool mousemove --window "$window" "$x" $((menu + y)) click 1
    sleep 0.2
done
xdotool key p
await grep -q "key P" $(in_play)
kill -KILL $pid
wait $pid 2>/dev/null
pid=
kept=$(in_play)
[ -n "$kept" ] || fail "no game in play kept"
cp "$kept" "$out/xvfb_resume_kept.txt"

# What quorvel-sim makes of the kept game, P pressed once more: its picture.
mkdir "$work/images"
{ tail -n +2 "$kept" | sed '$d'; echo "key P"; echo "image board.ppm"; } >"$work/replay.txt"
"$sim" --images "$work/images" "$work/replay.txt" >/dev/null || fail "quorvel-sim refused it"

start
[ "$(xdotool getwindowname "$window")" = quorvel ] || fail "resumed by itself"
# File > Resume Last Game by its access keys. On a busy machine the menu may open after its
# letter was typed: each try closes what it opened, and the next one asks again.
resumed() { [ "$(xdotool getwindowname "$window")" = "quorvel — board 4242" ]; }
for _ in $(seq 10); do
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key u
    for _ in $(seq 30); do
        resumed && break 2
        sleep 0.1
    done
    xdotool key Escape
done
resumed || fail "File > Resume Last Game did not resume the game"
sleep 0.5
import -window root "$out/xvfb_resume_paused.png" || fail "no screenshot"
board="360x180+$((X + 100))+$((Y + menu + 5))"
teal=$(convert "$out/xvfb_resume_paused.png" -crop "$board" -fill white +opaque "#008080" \
    -fill black -opaque "#008080" -negate -format "%[fx:int(mean*w*h+0.5)]" info:)
[ "$teal" -eq 0 ] || fail "resumed unpaused: the board shows"
xdotool key p
sleep 0.5
import -window root "$out/xvfb_resume.png" || fail "no screenshot"
convert "$out/xvfb_resume.png" -crop "$board" +repage "$work/shown.png"
convert "$work/images/board.ppm" -crop 360x180+100+5 +repage "$work/kept.png"
differ=$(compare -metric AE "$work/shown.png" "$work/kept.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the resumed board differs from the kept replay's: $differ pixels"
kill $pid
wait $pid
pid=
echo "1 passed, 0 failed"
