# The windows of a Wine run on the X screen, by their names: sourced by the tests that drive
# quorvel.exe under Xvfb, whose `fail` says when one does not come.
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
wait_window() { # NAME SECONDS
    local id
    for _ in $(seq $((10 * $2))); do
        id=$(window_of "$1") && [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "no window named '$1' within $2 s"
}
