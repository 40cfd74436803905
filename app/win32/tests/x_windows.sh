# Waits, and the windows of a Wine run on the X screen by their names: sourced by the tests
# that drive quorvel.exe under Xvfb, whose `fail` says when one does not come.
#
# Each wait for Wine, Xvfb or the program is as long as a busy two-core machine may need, and
# a failure says how long it waited. until_time SECONDS COMMAND...: until COMMAND succeeds or
# SECONDS pass; fails only in its status.
until_time() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
window_shown() { [ -n "$(window_of "$1")" ]; }
wait_window() { # NAME SECONDS
    until_time "$2" window_shown "$1" || fail "no window named '$1' within $2 s"
    window_of "$1"
}
