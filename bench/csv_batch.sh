#!/usr/bin/env bash
# Throughput and peak memory of the batch mode: tables of the worked example's given conditions
# with f, Bm and ACVmin swept, generated with awk, run through quenvar-cli --csv under
# /usr/bin/time, on one thread (--jobs 1) and on one thread per processor, in turns, RUNS times
# each (default 5), writing to /dev/null: the medians and the least times are shown. Memory should stay flat from the
# smaller table to the larger one, and both ways must write the same bytes.
#
# Usage: [RUNS=N] bench/csv_batch.sh [ROWS...]   (default: 100000 1000000)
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
runs=${RUNS:-5}
printf '%10s %5s %14s %14s %14s %10s\n' rows jobs median_wall_s least_wall_s rows/s_median peak_KB
for rows in "$@"; do
    design_rows "$rows" >"$work/in.csv"
    : >"$work/times"
    # Both ways write the same bytes, and every row.
    for jobs in 1 "$processors"; do
        "$program" --decimal-separator . --jobs "$jobs" --csv "$work/in.csv" >"$work/out-$jobs.csv"
    done
    lines=$(wc -l <"$work/out-1.csv")
    [ "$lines" -eq $((rows + 1)) ] || { echo "expected $((rows + 1)) lines, got $lines" >&2; exit 1; }
    cmp -s "$work/out-1.csv" "$work/out-$processors.csv" ||
        { echo "--jobs 1 and --jobs $processors wrote different bytes" >&2; exit 1; }
    # The timed runs write to /dev/null, so that the file system's share does not count. In
    # turns, so that a busy spell of the machine falls on both.
    for run in $(seq "$runs"); do
        for jobs in 1 "$processors"; do
            /usr/bin/time -o "$work/time" -f '%e %M' \
                "$program" --decimal-separator . --jobs "$jobs" --csv "$work/in.csv" >/dev/null ||
                { echo "quenvar-cli failed" >&2; exit 1; }
            echo "$jobs $(cat "$work/time")" >>"$work/times"
        done
    done
    for jobs in 1 "$processors"; do
        awk -v r="$rows" -v j="$jobs" '$1 == j { wall[++n] = $2; if ($3 > peak) peak = $3 }
            END {
                for (i = 1; i <= n; ++i) for (k = i + 1; k <= n; ++k)
                    if (wall[k] < wall[i]) { t = wall[i]; wall[i] = wall[k]; wall[k] = t }
                median = n % 2 ? wall[(n + 1) / 2] : (wall[n / 2] + wall[n / 2 + 1]) / 2
                printf "%10d %5d %14.2f %14.2f %14.0f %10d\n", r, j, median, wall[1],
                    r / (median > 0 ? median : 0.01), peak
            }' "$work/times"
    done
done
