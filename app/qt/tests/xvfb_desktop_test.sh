#!/bin/bash
# The real program as a player meets it under a window manager (openbox) on a real X
# server: the cursor and the pause panel on the screen, the window maximised and full
# screen with the game at the largest whole factor, centred; How to Play at twice the scale
# within a 1000-pixel screen; SIGTERM, SIGINT and SIGHUP saving the options as a close
# does; a replay named on the command line played, and stopped by Escape; an unknown option
# refused; no display, one line; no ALSA noise without a card.
# Usage (inside xvfb-run, screen 1600x1000): xvfb_desktop_test.sh QUORVEL OUTDIR
source "$(dirname "$0")/xvfb_common.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $wm 2>/dev/null; rm -rf "$work"' EXIT
wait_for 60 "the window manager (openbox) to start" wmctrl -m

start() { # the program with arguments; sets pid and window
    "$program" "$@" >"$work/log" 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --class quorvel | head -1)
    [ -n "$window" ] || fail "waited 60 s for the program's window to be mapped"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    wait_for 30 "the program's window to take the focus" has_focus "$window"
}
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
not() { ! "$@"; }
# An open menu is a window of the program's own beside the main one.
menu_open() { [ "$(xdotool search --onlyvisible --class quorvel | wc -l)" -gt 1 ]; }
stop() {
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    pid=
}
shot() { # NAME: the screen, and the window's place on it (xdotool's counts the frame twice)
    sleep 0.6
    import -window root "$out/xvfb_$1.png" || fail "no screenshot $1"
    local info
    info=$(xwininfo -id "$window")
    X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}
# The picture in the window's lower WIDTHxVIEW pixels: its size, its place, whole factor.
picture() { # NAME VIEW_HEIGHT -> prints "factor left top width height"
    convert "$out/xvfb_$1.png" -crop "${WIDTH}x$2+$X+$((Y + HEIGHT - $2))" +repage \
        "$work/view.ppm" || fail "no view $1"
    python3 - "$work/view.ppm" <<'PY'
import sys
from ppm import read_ppm
width, height, pixel = read_ppm(sys.argv[1])
black = b"\0\0\0"
rows = [y for y in range(height) if any(pixel(x, y) != black for x in range(0, width, 2))]
cols = [x for x in range(width) if any(pixel(x, y) != black for y in rows[::5])]
w, h = cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1
print(w // 484, cols[0], rows[0], w, h, width, height)
PY
}
colour_count() { # NAME HEX: pixels of that colour on the screen
    convert "$out/xvfb_$1.png" -fill white +opaque "#$2" -fill black -opaque "#$2" \
        -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
yellowish() { # NAME: pixels of yellow text over the green, its smoothed edges included
    convert "$out/xvfb_$1.png" -fx "r > 0.5 && g > 0.5 && b < 0.3" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# No display: one plain line and status 1, nothing of Qt's, and no path of a source tree.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/log" 2>&1
status=$?
[ $status -eq 1 ] || fail "without a display: status $status"
[ "$(wc -l <"$work/log")" -eq 1 ] && grep -q "desktop session" "$work/log" &&
    ! grep -q "scripts/" "$work/log" || fail "without a display: $(cat "$work/log")"

# An option nobody knows: named, status 2, no window; so too without a display.
for display in "$DISPLAY" ""; do
    DISPLAY=$display "$program" --langg=en >"$work/log" 2>&1
    status=$?
    [ $status -eq 2 ] && grep -q -- "unknown option '--langg=en'" "$work/log" ||
        fail "unknown option (display '$display'): $status $(head -1 "$work/log")"
done

# The opening window at each scale draws the game at the whole factor the scale rounds up
# to, though the window manager may make it a pixel smaller than asked.
for run in "1 1" "1.25 2" "1.5 2" "2 2"; do
    read -r scale factor <<<"$run"
    QT_SCALE_FACTOR=$scale start --lang=en
    shot "open_$scale"
    stop
    convert "$out/xvfb_open_$scale.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/open.ppm" ||
        fail "no window at $scale"
    python3 - "$work/open.ppm" "$factor" <<'PY' || fail "opened at scale $scale"
import sys
from ppm import read_ppm, game_picture
factor = int(sys.argv[2])
width, height, pixel = read_ppm(sys.argv[1])
_, _, w, h = game_picture(width, height, pixel)
# A window a pixel short keeps its factor, its edge cut by that pixel.
if not (484 * factor - 2 <= w <= 484 * factor and 196 * factor - 2 <= h <= 196 * factor):
    sys.exit(f"picture {w}x{h}, want {484 * factor}x{196 * factor}")
PY
done

# shot_until SECONDS NAME WHAT COMMAND...: screenshots until COMMAND holds of the last one.
shot_until() {
    local seconds=$1 name=$2 what=$3 deadline=$((SECONDS + $1))
    shift 3
    until shot "$name" && "$@"; do
        [ $SECONDS -lt $deadline ] || fail "waited $seconds s for $what"
    done
}
cursor_drawn() { [ "$(colour_count cursor ff00ff)" -eq 76 ]; }
pause_shown() { [ "$(colour_count pause 008080)" -eq 0 ] && [ "$(yellowish pause)" -gt 100 ]; }

# Keys, at the window's first size: the cursor outline, then the pause panel.
start --lang=en
xdotool key Right Down
shot_until 30 cursor "the arrow keys to draw the cursor's 76 pixels" cursor_drawn
xdotool key p
shot_until 30 pause "P to hide the board under the panel and its hint" pause_shown
xdotool key p
menu=$((HEIGHT - 196))

# Maximised, then full screen: the largest whole factor that fits, in the middle.
# The window manager resizes, then the program draws at the new size: until the picture is
# at the largest factor of the window it is in, and that window is larger than the first.
grown() {
    read -r factor left top w h vw vh <<<"$(picture "$name" $((HEIGHT - menu)))"
    want=$((vw / 484 < vh / 196 ? vw / 484 : vh / 196))
    [ "$factor" -ge 2 ] && [ "$factor" -eq "$want" ]
}
for state in maximized_vert,maximized_horz fullscreen; do
    wmctrl -i -r "$window" -b add,$state
    name=${state%%_*}
    shot_until 30 "$name" "the window $name, the game at its largest factor" grown
    [ "$w" -eq $((484 * factor)) ] && [ "$h" -eq $((196 * factor)) ] || fail "$name: ${w}x$h"
    [ $((2 * left + w - vw)) -le 1 ] && [ $((vw - 2 * left - w)) -le 1 ] ||
        fail "$name: not centred across ($left of $vw)"
    [ $((2 * top + h - vh)) -le 1 ] && [ $((vh - 2 * top - h)) -le 1 ] ||
        fail "$name: not centred down ($top of $vh)"
    wmctrl -i -r "$window" -b remove,$state
done
[ "$name" = fullscreen ] && [ "$WIDTH" -eq 1600 ] || fail "full screen is ${WIDTH}x$HEIGHT"
stop

# A replay named on the command line, as a file manager passes it, plays in the window: its
# board names the window; Escape stops it and the player's own game is back.
printf '# quorvel replay 1: board 4242\nclock 4242\nstart\nwait 600000\n' >"$work/game.quorvel-replay"
start --lang=en "$work/game.quorvel-replay"
titled() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
wait_for 30 "the replay's board in the title" titled "quorvel — board 4242"
xdotool key Escape
wait_for 30 "Escape to stop the replay" titled "quorvel"
stop

# Each of the three signals ends the program as closing does: the option chosen is saved.
for run in "TERM 32776 h" "INT 32774 e" "HUP 32776 h"; do
    read -r signal option letter <<<"$run"
    rm -rf "$XDG_DATA_HOME"
    start --lang=en
    xdotool key --clearmodifiers alt+o
    wait_for 30 "Alt+O to open the Options menu" menu_open
    xdotool key "$letter"
    wait_for 30 "the Options menu to close on '$letter'" not menu_open
    kill -"$signal" $pid
    wait $pid
    status=$?
    pid=
    [ $status -eq 0 ] || fail "SIG$signal: status $status"
    saved=$(od -An -tu2 -j44 -N2 "$XDG_DATA_HOME/quorvel/Quorvel.hsc" | tr -d ' ')
    [ "$saved" = "$option" ] || fail "SIG$signal: difficulty $saved saved, not $option"
done

# Sound on without a sound card (this machine's, or one's without): no ALSA lines.
if ! grep -qv "no soundcards" /proc/asound/cards 2>/dev/null; then
    env -u SDL_AUDIODRIVER "$program" --lang=en >"$work/log" 2>&1 &
    pid=$!
    sleep 12 # past the countdown: ticks, the zero and the flow's loop have played
    stop
    ! grep -q ALSA "$work/log" || fail "ALSA on standard error: $(head -2 "$work/log")"
fi

# How to Play at twice the scale on a 1000-pixel screen: whole on it, Close shown.
QT_SCALE_FACTOR=2 start --lang=en
xdotool key F1
help=$(timeout 60 xdotool search --sync --onlyvisible --name '^How to Play$' | head -1)
[ -n "$help" ] || fail "waited 60 s for the How to Play window"
window=$help
shot how_to_play_2x
[ $((Y + HEIGHT)) -le 1000 ] || fail "How to Play reaches $((Y + HEIGHT)) on a 1000-pixel screen"
xdotool key Escape
wait_for 30 "Escape to close How to Play" not xdotool search --onlyvisible --name '^How to Play$'
stop
echo "1 passed, 0 failed"
