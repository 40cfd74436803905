#!/bin/bash
# The real program at fractional and larger scale factors on a real X server: the window
# opens at the whole factor the scale rounds up to where the screen has room (2 at 1.5, 2
# at 2.5 on a screen too narrow for 3), every game pixel a whole square of screen pixels,
# the empty cells' 1-pixel rings each exactly one game pixel wide.
# Usage (inside xvfb-run): xvfb_scale_test.sh QUORVEL OUTDIR
source "$(dirname "$0")/xvfb_common.sh"

check() { # scale factor, whole factor expected, the variable that sets the scale
    env "$3=$1" "$program" --lang=en >"$work/log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --class quorvel | head -1)
    [ -n "$window" ] || fail "no window mapped at $1"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root "$out/xvfb_scale_$1.png" || fail "no screenshot at $1"
    kill $pid
    wait $pid 2>/dev/null
    # The view is the window's lower part, the picture's height in screen pixels and the
    # rounding of the view's size at the scale; the menu bar above it shows no green.
    view=$((196 * $2 + 4))
    convert "$out/xvfb_scale_$1.png" -crop "${WIDTH}x$view+$X+$((Y + HEIGHT - view))" +repage \
        "$work/view.ppm" || fail "no view at $1"
    python3 - "$work/view.ppm" "$2" <<'PY' || fail "scale $1"
import sys
from ppm import read_ppm, game_picture
factor = int(sys.argv[2])
width, height, pixel = read_ppm(sys.argv[1])
left, top, w, h = game_picture(width, height, pixel)
if (w, h) != (484 * factor, 196 * factor):
    sys.exit(f"picture {w}x{h}, want {484 * factor}x{196 * factor}")
palette = {bytes(c) for c in [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
                              (128, 0, 128), (0, 128, 128), (192, 192, 192), (128, 128, 128),
                              (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
                              (255, 0, 255), (0, 255, 255), (255, 255, 255)]}
for gy in range(196):
    for gx in range(484):
        colour = pixel(left + gx * factor, top + gy * factor)
        if colour not in palette:
            sys.exit(f"game pixel {gx},{gy} is {colour.hex()}, no colour of the sheet")
        for dy in range(factor):
            for dx in range(factor):
                if pixel(left + gx * factor + dx, top + gy * factor + dy) != colour:
                    sys.exit(f"game pixel {gx},{gy} is not a whole square")
# Across the middle of the top board row, an empty cell reads grey, silver, grey, 14 teal,
# grey, silver, grey: one game pixel each for the rings.
grey, silver, teal = bytes((128, 128, 128)), bytes((192, 192, 192)), bytes((0, 128, 128))
empty = [grey, silver, grey] + [teal] * 14 + [grey, silver, grey]
cells = sum(all(pixel(left + (100 + 20 * c + k) * factor, top + 15 * factor) == empty[k]
                for k in range(20)) for c in range(18))
if cells < 17:
    sys.exit(f"only {cells} of 18 top-row cells show 1-pixel rings")
PY
}
check 1.5 2 QT_SCALE_FACTOR
check 2.5 2 QT_SCALE_FACTOR
# As KDE sets it on X11.
check 1.5 2 QT_SCREEN_SCALE_FACTORS
echo "1 passed, 0 failed"
