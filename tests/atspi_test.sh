#!/bin/bash
# The window as a screen reader finds it: the program runs on a private Xvfb under a session bus of
# its own, with Qt's AT-SPI bridge on, and its accessible tree, read over the accessibility bus,
# must be the expected one (names, units, roles, editable or read-only, labels).
#   atspi_test.sh PROGRAM DUMP EXPECTED
set -euo pipefail
program=$1 dump=$2 expected=$3
here="$(cd "$(dirname "$0")" && pwd)"

for tool in dbus-run-session Xvfb /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (Debian packages dbus-daemon, xvfb, at-spi2-core)"
        exit 77
    fi
done

scratch=$(mktemp -d)
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

. "$here/../scripts/xvfb.sh"
quenvar_start_xvfb "$scratch" 1024x768x24

# The session bus starts the accessibility bus on demand; the program and the reader share both.
# (The bus's own services may write on standard output, so the tree goes to a file of its own.)
export QUENVAR_PROGRAM="$program" QUENVAR_DUMP="$dump" QUENVAR_TREE="$scratch/tree"
dbus-run-session -- bash -c '
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUENVAR_PROGRAM" &
    program=$!
    status=0
    "$QUENVAR_DUMP" quenvar >"$QUENVAR_TREE" || status=$?
    kill "$program"
    wait "$program" 2>/dev/null || true
    exit "$status"
' >"$scratch/bus.log" 2>"$scratch/errors" || {
    cat "$scratch/errors"
    echo "FAIL: the accessible tree could not be read"
    exit 1
}
if ! diff -u "$expected" "$scratch/tree"; then
    echo "FAIL: the accessible tree differs from $expected"
    exit 1
fi
echo "PASS: the accessible tree is the expected one"
