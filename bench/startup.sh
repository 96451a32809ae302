#!/usr/bin/env bash
# Start-up cost of the window against its yardstick, a bare Qt 6 Widgets program with the same 79
# controls (bare_window: same kinds, places, texts and fonts, from a plain form description, none
# of our code), with an empty 761 x 505 window (minimal_window) beside them for the floor of any Qt
# window. All three are measured side by side in one run, in turns, under one Xvfb started with
# -noreset (without it, the server resets after every client and each start pays for it):
#   - time from process start to the first painted frame, as the X server has taken it;
#   - peak resident memory up to that frame (GNU time's %M).
# A probe preloaded into each program (build/lib/libquenvar_first_frame_probe.so) notes the frame
# and ends the process there; the programs themselves are run as built.
#
# Usage: bench/startup.sh [RUNS]      (default 31 runs of each program)
#        BUILD_DIR=build-other bench/startup.sh
# Goal: the window at most 1.0 x the bare window's time to its first frame and 0.85 x its peak
# memory. The machine's load average before and after is shown: on a busy machine the times
# spread, so read the medians with the spread beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
quenvar_install_missing $QUENVAR_DESKTOP_TOOL_PACKAGES

runs="${1:-31}"
build="${BUILD_DIR:-build}"
window="$build/bin/quenvar"
bare="$build/bin/bare_window"
minimal="$build/bin/minimal_window"
probe="$(pwd)/$build/lib/libquenvar_first_frame_probe.so"
for file in "$window" "$bare" "$minimal" "$probe"; do
    if [ ! -e "$file" ]; then
        echo "missing $file: build first (cmake --build $build --target quenvar bare_window" \
            "minimal_window quenvar_first_frame_probe)" >&2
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

# Median, least and greatest of a column of numbers.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR]
    }'
}

programs=(window bare minimal)
declare -A path=([window]="$window" [bare]="$bare" [minimal]="$minimal")
declare -A label=([window]="quenvar (the window)" [bare]="bare_window (79 controls)"
    [minimal]="minimal_window (empty)")

# One start of each first, so that all meet warm file and font caches.
for program in "${programs[@]}"; do
    measure "${path[$program]}" >/dev/null
    : >"$runtime_dir/$program"
done

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
# In turns, each round in another order, so that no program always follows the same one.
for run in $(seq "$runs"); do
    case $((run % 3)) in
    0) order=(window bare minimal) ;;
    1) order=(bare minimal window) ;;
    2) order=(minimal window bare) ;;
    esac
    for program in "${order[@]}"; do
        measure "${path[$program]}" >>"$runtime_dir/$program"
    done
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

echo "Start-up to first painted frame under Xvfb -noreset, $runs runs of each program in turns"
echo "load average before: $load_before, after: $load_after ($(nproc) cores)"
printf '%-27s %10s %17s %12s %19s\n' "program" "time (ms)" "least - greatest" "peak (KiB)" \
    "least - greatest"
declare -A ms kib
for program in "${programs[@]}"; do
    read -r ms[$program] ms_least ms_greatest < <(cut -d' ' -f1 "$runtime_dir/$program" | summary)
    read -r kib[$program] kib_least kib_greatest < <(cut -d' ' -f2 "$runtime_dir/$program" | summary)
    printf '%-27s %10.2f %8.2f - %6.2f %12d %9d - %7d\n' "${label[$program]}" "${ms[$program]}" \
        "$ms_least" "$ms_greatest" "${kib[$program]}" "$kib_least" "$kib_greatest"
done
# The load of a shared machine drifts during a run; the three starts of one round meet about the
# same load, so the ratio within each round shows how much of the spread is the machine's.
read -r round_ratio round_least round_greatest < <(
    paste -d' ' "$runtime_dir/window" "$runtime_dir/bare" | awk '{ print $1 / $3 }' | summary)
printf 'window / bare window time within each round: median %.2f x, least %.2f x, greatest %.2f x\n' \
    "$round_ratio" "$round_least" "$round_greatest"
awk -v wt="${ms[window]}" -v bt="${ms[bare]}" -v mt="${ms[minimal]}" -v wm="${kib[window]}" \
    -v bm="${kib[bare]}" -v mm="${kib[minimal]}" 'BEGIN {
    rt = wt / bt; rm = wm / bm
    printf "window / bare window: time %.2f x (goal <= 1.0 x), peak memory %.2f x (goal <= 0.85 x)\n", rt, rm
    printf "window / empty window: time %.2f x, peak memory %.2f x (for comparison only)\n", wt / mt, wm / mm
    exit (rt <= 1.0 && rm <= 0.85) ? 0 : 2
}'
