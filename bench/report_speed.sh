#!/usr/bin/env bash
# What a report costs, for builds side by side in one run, in turns, so that a busy spell of the
# machine falls on all of them:
#   - one report (quenvar-cli --checks --report), the whole process: median and least wall time of
#     RUNS runs (default 9) and peak memory; goal: 40 ms;
#   - a report in a batch: ROWS rows (default 20) on one job with --checks, with and without
#     --report-dir, and the difference a report: median of RUNS/3 runs; goal: 15 ms;
#   - the batch with --checks against without, one job, 20,000 rows: the ratio of the medians;
#     goal: 1.5.
# The load average before and after tells how busy the machine was.
#
# Usage: [RUNS=N] bench/report_speed.sh BUILD...   (e.g. ../base/build build)
# Needs optimised builds and the time program (apt-get install time).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
for build in "$@"; do
    [ -x "$build/bin/quenvar-cli" ] || { echo "missing $build/bin/quenvar-cli" >&2; exit 1; }
done
runs=${RUNS:-9}
rows=${ROWS:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/design_rows.sh
design_rows "$rows" >"$work/reports.csv"
design_rows 20000 >"$work/batch.csv"

# The median and the least of the numbers on standard input.
statistics() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.1f %.1f\n", v[int((NR + 1) / 2)], v[1] }'
}

# Wall time in ms and peak memory in KiB of a command, appended to a file of the build's. The wall
# time is the shell's clock, to the microsecond ("." in place of the locale's decimal point): time's
# own is to 10 ms, a third of a batch without checks.
timed() {
    local into=$1
    shift
    local start=${EPOCHREALTIME/[^0-9]/.}
    /usr/bin/time -o "$work/time" -f '%M' "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    local end=${EPOCHREALTIME/[^0-9]/.}
    awk -v start="$start" -v end="$end" '{ printf "%.1f %d\n", (end - start) * 1000, $1 }' \
        "$work/time" >>"$into"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$runs"); do
    for build in "$@"; do
        key=$(echo "$build" | tr '/.' '__')
        timed "$work/$key.one" "$build/bin/quenvar-cli" --checks --report "$work/one.pdf"
    done
done
for _ in $(seq $(((runs + 2) / 3))); do
    for build in "$@"; do
        key=$(echo "$build" | tr '/.' '__')
        cli="$build/bin/quenvar-cli"
        timed "$work/$key.rows" "$cli" --decimal-separator . --jobs 1 --checks --csv "$work/reports.csv"
        rm -rf "$work/reports"
        timed "$work/$key.reports" "$cli" --decimal-separator . --jobs 1 --checks \
            --csv "$work/reports.csv" --report-dir "$work/reports"
        timed "$work/$key.plain" "$cli" --decimal-separator . --jobs 1 --csv "$work/batch.csv"
        timed "$work/$key.checks" "$cli" --decimal-separator . --jobs 1 --checks \
            --csv "$work/batch.csv"
    done
done
printf '%-28s %16s %9s %18s %14s\n' build "one report ms" peak_KiB "batch report ms" "checks ratio"
printf '%-28s %16s %9s %18s %14s\n' "(goal)" "40" "" "15" "1.5"
for build in "$@"; do
    key=$(echo "$build" | tr '/.' '__')
    read -r oneMedian oneLeast < <(cut -d' ' -f1 "$work/$key.one" | statistics)
    peak=$(cut -d' ' -f2 "$work/$key.one" | sort -n | tail -1)
    read -r rowsMedian _ < <(cut -d' ' -f1 "$work/$key.rows" | statistics)
    read -r reportsMedian _ < <(cut -d' ' -f1 "$work/$key.reports" | statistics)
    read -r plainMedian _ < <(cut -d' ' -f1 "$work/$key.plain" | statistics)
    read -r checksMedian _ < <(cut -d' ' -f1 "$work/$key.checks" | statistics)
    awk -v b="$build" -v om="$oneMedian" -v ol="$oneLeast" -v p="$peak" -v r="$rowsMedian" \
        -v rr="$reportsMedian" -v n="$rows" -v pl="$plainMedian" -v c="$checksMedian" 'BEGIN {
        printf "%-28s %7.0f (%5.0f) %9d %18.1f %14.2f\n", b, om, ol, p, (rr - r) / n, c / pl
    }'
done
echo "  one report: median (least) of $runs; batch report: ($rows rows with --report-dir" \
    "− without) / $rows; checks ratio: 20,000 rows, --checks / without"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
