#!/usr/bin/env bash
# Start-up cost of the window against a minimal Qt 6 Widgets program (an empty 761 x 505 window),
# measured side by side in one run under one Xvfb started with -noreset (without it, the server
# resets after every client and each start pays for it):
#   - time from process start to the first painted frame, as the X server has taken it;
#   - peak resident memory up to that frame (GNU time's %M).
# A probe preloaded into both programs (build/lib/libquenvar_first_frame_probe.so) notes the frame
# and ends the process there; the programs themselves are run as built.
#
# Usage: bench/startup.sh [RUNS]      (default 15 runs of each program, alternating)
#        BUILD_DIR=build-other bench/startup.sh
# Goal: the window at most 1.5 x the minimal program's start-up time and 1.3 x its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
quenvar_install_missing $QUENVAR_DESKTOP_TOOL_PACKAGES

runs="${1:-15}"
build="${BUILD_DIR:-build}"
window="$build/bin/quenvar"
minimal="$build/bin/minimal_window"
probe="$(pwd)/$build/lib/libquenvar_first_frame_probe.so"
for file in "$window" "$minimal" "$probe"; do
    if [ ! -e "$file" ]; then
        echo "missing $file: build first (cmake --build $build)" >&2
        exit 1
    fi
done

runtime_dir="$(mktemp -d)"
XVFB_PID=
trap 'kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -rf "$runtime_dir"' EXIT
. scripts/xvfb.sh
quenvar_start_xvfb "$runtime_dir" 1280x1024x24

# One start of a program: prints "<milliseconds to first frame> <peak KiB>".
measure() {
    local program="$1" output start frame peak
    start="${EPOCHREALTIME/./}"
    output="$(LD_PRELOAD="$probe" /usr/bin/time -f 'peak-kib %M' "$program" 2>&1 >/dev/null)"
    frame="$(sed -n 's/^first-frame \([0-9]*\)$/\1/p' <<<"$output")"
    peak="$(sed -n 's/^peak-kib \([0-9]*\)$/\1/p' <<<"$output")"
    if [ -z "$frame" ] || [ -z "$peak" ]; then
        echo "no first frame from $program:" >&2
        echo "$output" >&2
        exit 1
    fi
    awk -v s="$start" -v f="$frame" -v p="$peak" 'BEGIN { printf "%.2f %d\n", (f - s) / 1000, p }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, so that both meet warm file and font caches.
measure "$window" >/dev/null
measure "$minimal" >/dev/null

: >"$runtime_dir/window" && : >"$runtime_dir/minimal"
for _ in $(seq "$runs"); do
    measure "$window" >>"$runtime_dir/window"
    measure "$minimal" >>"$runtime_dir/minimal"
done

window_ms="$(cut -d' ' -f1 "$runtime_dir/window" | median)"
window_kib="$(cut -d' ' -f2 "$runtime_dir/window" | median)"
minimal_ms="$(cut -d' ' -f1 "$runtime_dir/minimal" | median)"
minimal_kib="$(cut -d' ' -f2 "$runtime_dir/minimal" | median)"

echo "Start-up to first painted frame under Xvfb -noreset, median of $runs runs each"
printf '%-26s %12s %14s\n' "program" "time (ms)" "peak (KiB)"
printf '%-26s %12.2f %14d\n' "quenvar (the window)" "$window_ms" "$window_kib"
printf '%-26s %12.2f %14d\n' "minimal_window" "$minimal_ms" "$minimal_kib"
awk -v wt="$window_ms" -v mt="$minimal_ms" -v wm="$window_kib" -v mm="$minimal_kib" 'BEGIN {
    rt = wt / mt; rm = wm / mm
    printf "ratio: time %.2f x (goal <= 1.5 x), peak memory %.2f x (goal <= 1.3 x)\n", rt, rm
    exit (rt <= 1.5 && rm <= 1.3) ? 0 : 2
}'
