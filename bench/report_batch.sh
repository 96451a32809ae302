#!/usr/bin/env bash
# What reports cost: the size of one report and the time to write it (the whole quenvar-cli run,
# least of 10), and the batch's rows per second and peak memory with and without --report-dir.
# Memory with reports should stay flat from the smaller table to the larger one.
#
# Usage: bench/report_batch.sh [ROWS...]   (default: 100 400)
# Needs an optimised build in build/ (or PROGRAM=path/to/quenvar-cli) and the time program
# (apt-get install time).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${PROGRAM:-build/bin/quenvar-cli}
[ -x "$program" ] || { echo "build $program first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. bench/design_rows.sh

best=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    /usr/bin/time -o "$work/time" -f '%e' "$program" --report "$work/one.pdf" >/dev/null
    wall=$(cat "$work/time")
    best=$(awk -v a="$wall" -v b="${best:-$wall}" 'BEGIN { print (a < b ? a : b) }')
done
printf 'one report: %d bytes, %d pages, %.0f ms for the whole run (least of 10)\n' \
    "$(stat -c %s "$work/one.pdf")" "$(pdfinfo "$work/one.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }' || echo 0)" \
    "$(awk -v w="$best" 'BEGIN { print w * 1000 }')"

[ $# -gt 0 ] || set -- 100 400
printf '%8s %8s %9s %9s %10s %10s\n' rows reports wall_s user_s rows/s peak_KB
for rows in "$@"; do
    design_rows "$rows" >"$work/in.csv"
    for reports in no yes; do
        rm -rf "$work/reports"
        extra=()
        [ "$reports" = no ] || extra=(--report-dir "$work/reports")
        /usr/bin/time -o "$work/time" -f '%e %U %M' \
            "$program" --decimal-separator . --csv "$work/in.csv" "${extra[@]}" >"$work/out.csv"
        if [ "$reports" = yes ]; then
            made=$(find "$work/reports" -name 'row-*.pdf' | wc -l)
            [ "$made" -eq "$rows" ] || { echo "expected $rows reports, got $made" >&2; exit 1; }
        fi
        read -r wall user peak <"$work/time"
        awk -v r="$rows" -v p="$reports" -v w="$wall" -v u="$user" -v m="$peak" 'BEGIN {
            printf "%8d %8s %9.2f %9.2f %10.0f %10d\n", r, p, w, u, r / (w > 0 ? w : 0.01), m
        }'
    done
done
