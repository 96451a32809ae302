#!/bin/sh
# The window program, started with a display that no server answers or with no display at all,
# says so in one line on standard error, writes nothing on standard output and ends with status 1
# (not Qt's abort, status 134).
#   no_display_test.sh PROGRAM
set -eu
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A display number that no X server on this machine serves: neither its socket file nor its
# abstract socket exists.
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix; do
    number=$((number + 1))
done

failures=0
# check NAME EXPECTED-STDERR ENV-ARGUMENTS...
check() {
    name=$1 expected=$2
    shift 2
    status=0
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" "$program" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    printf '%s\n' "$expected" >"$scratch/expected"
    if [ "$status" -ne 1 ] || [ -s "$scratch/out" ] || ! cmp -s "$scratch/err" "$scratch/expected"; then
        echo "FAIL: $name: status $status (expected 1)"
        echo "standard output:"
        cat "$scratch/out"
        echo "standard error (expected: $expected):"
        cat "$scratch/err"
        failures=$((failures + 1))
    else
        echo "PASS: $name"
    fi
}

check "dead display" "quenvar: cannot open display :$number" DISPLAY=":$number"
check "dead display, screen given" "quenvar: cannot open display :$number.0" DISPLAY=":$number.0"
check "empty DISPLAY" "quenvar: cannot open display (DISPLAY is not set)" DISPLAY=
check "no DISPLAY" "quenvar: cannot open display (DISPLAY is not set)" -u DISPLAY
check "X11 asked for by name" "quenvar: cannot open display :$number" QT_QPA_PLATFORM=xcb \
    DISPLAY=":$number"
[ "$failures" -eq 0 ]
