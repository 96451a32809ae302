#!/usr/bin/env bash
# Throughput and peak memory of the batch mode: tables of the worked example's given conditions
# with f, Bm and ACVmin swept, generated with awk, run through quenvar-cli --csv under
# /usr/bin/time, on one thread (--jobs 1) and on one thread per processor. Memory should stay flat
# from the smaller table to the larger one, and both runs must write the same bytes.
#
# Usage: bench/csv_batch.sh [ROWS...]   (default: 100000 1000000)
# Needs an optimised build in build/ (cmake --preset release && cmake --build build) and the
# time program (apt-get install time).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/bin/quenvar-cli
[ -x "$program" ] || { echo "build $program first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. bench/design_rows.sh

[ $# -gt 0 ] || set -- 100000 1000000
processors=$(nproc)
printf '%10s %5s %9s %9s %12s %12s %10s\n' rows jobs wall_s user_s rows/s_wall rows/s_user peak_KB
for rows in "$@"; do
    design_rows "$rows" >"$work/in.csv"
    for jobs in 1 "$processors"; do
        status=0
        /usr/bin/time -o "$work/time" -f '%e %U %M' \
            "$program" --decimal-separator . --jobs "$jobs" --csv "$work/in.csv" \
            >"$work/out-$jobs.csv" || status=$?
        [ "$status" -eq 0 ] || { echo "quenvar-cli exited with $status" >&2; exit 1; }
        lines=$(wc -l <"$work/out-$jobs.csv")
        [ "$lines" -eq $((rows + 1)) ] || { echo "expected $((rows + 1)) lines, got $lines" >&2; exit 1; }
        read -r wall user peak <"$work/time"
        awk -v r="$rows" -v j="$jobs" -v w="$wall" -v u="$user" -v m="$peak" 'BEGIN {
            printf "%10d %5d %9.2f %9.2f %12.0f %12.0f %10d\n", r, j, w, u, r / (w > 0 ? w : 0.01),
                r / (u > 0 ? u : 0.01), m
        }'
    done
    cmp -s "$work/out-1.csv" "$work/out-$processors.csv" ||
        { echo "--jobs 1 and --jobs $processors wrote different bytes" >&2; exit 1; }
done
