#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window of build/bin/quenvar as it opens, with its frame,
# under a virtual X server and the Openbox window manager (--no-wm: the bare client area).
# Usage: scripts/screenshot.sh [--no-wm] [OUTPUT.png [ARGUMENT...]]
# The arguments go to the program: scripts/screenshot.sh docs/screenshot-en.png --language en
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
quenvar_install_missing $QUENVAR_DESKTOP_TOOL_PACKAGES

with_wm=1
if [ "${1:-}" = "--no-wm" ]; then
    with_wm=0
    shift
fi
output="${1:-docs/screenshot.png}"
[ $# -gt 0 ] && shift
program="${BUILD_DIR:-build}/bin/quenvar"
[ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. scripts/xvfb.sh
quenvar_start_xvfb "$work" 1024x768x24
pids+=("$XVFB_PID")

if [ "$with_wm" = 1 ]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

"$program" "$@" >"$work/quenvar.log" 2>&1 &
pids+=($!)
title="Quenvar  V1.0"
for _ in $(seq 200); do
    xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable' && break
    sleep 0.05
done
sleep 1  # the first frame, and the window manager's frame around it

info="$(xwininfo -name "$title")"
x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
width="$(sed -n 's/^ *Width: *//p' <<<"$info")"
height="$(sed -n 's/^ *Height: *//p' <<<"$info")"
# The frame's borders: left, right, top, bottom.
extents="$(xprop -name "$title" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')"
read -r left right top bottom <<<"$extents" || true
left="${left:-0}" right="${right:-0}" top="${top:-0}" bottom="${bottom:-0}"

frame_x=$((x - left)) frame_y=$((y - top))
echo "client area ${width}x${height} at ($x, $y); outer corner at ($frame_x, $frame_y)"
mkdir -p "$(dirname "$output")"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "$((width + left + right))x$((height + top + bottom))+$frame_x+$frame_y" \
    +repage -strip "$output"
echo "wrote $output"
