#!/usr/bin/env bash
# Two builds side by side in one run, in turns, so that a busy spell of the machine falls on both:
#   - one design press (calc_bench, median of 9 repetitions of each build);
#   - the batch of ROWS rows (default 1,000,000, the table of bench/design_rows.sh) on one thread
#     and on one per processor, without and with --checks: the median wall time of RUNS runs
#     (default 5) and rows a second; both builds must write the same bytes;
#   - the window's first frame against the bare 79-widget window, by bench/startup.sh, twice
#     for each build, in turns.
# The load average before and after tells how busy the machine was.
#
# Usage: bench/compare_builds.sh OLD_BUILD NEW_BUILD [ROWS] [RUNS]
#   e.g. git worktree add ../base main && (cd ../base && cmake --preset release &&
#        cmake --build build) && bench/compare_builds.sh ../base/build build
set -euo pipefail
cd "$(dirname "$0")/.."
old=$(realpath "${1:?usage: bench/compare_builds.sh OLD_BUILD NEW_BUILD [ROWS] [RUNS]}")
new=$(realpath "${2:?usage: bench/compare_builds.sh OLD_BUILD NEW_BUILD [ROWS] [RUNS]}")
rows=${3:-1000000}
runs=${4:-5}
for build in "$old" "$new"; do
    for program in quenvar-cli calc_bench; do
        [ -x "$build/bin/$program" ] || { echo "missing $build/bin/$program" >&2; exit 1; }
    done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/design_rows.sh

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "design press, median ns (9 repetitions):"
for build in "$old" "$new"; do
    "$build/bin/calc_bench" --benchmark_filter='BM_DesignPress$' --benchmark_repetitions=9 \
        --benchmark_report_aggregates_only=true 2>/dev/null |
        awk -v b="$build" '/_median / { printf "  %-40s %10s ns\n", b, $2 }'
done

design_rows "$rows" >"$work/in.csv"
processors=$(nproc)
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "batch of $rows rows, median wall seconds of $runs runs and rows a second:"
for checks in "" --checks; do
    for jobs in 1 "$processors"; do
        # The same bytes from both builds, where they have the same columns: a build with other
        # checks writes other columns, and then its fields and status are compared.
        "$old/bin/quenvar-cli" --decimal-separator . --jobs "$jobs" $checks --csv "$work/in.csv" \
            >"$work/old.csv"
        "$new/bin/quenvar-cli" --decimal-separator . --jobs "$jobs" $checks --csv "$work/in.csv" \
            >"$work/new.csv"
        if [ "$(head -n 1 "$work/old.csv")" = "$(head -n 1 "$work/new.csv")" ]; then
            cmp -s "$work/old.csv" "$work/new.csv" ||
                { echo "the builds wrote different bytes (--jobs $jobs $checks)" >&2; exit 1; }
        else
            fields=$(head -n 1 "$work/old.csv" | tr ',' '\n' | grep -n '^status$' | cut -d: -f1)
            cmp -s <(cut -d, -f"1-$fields" "$work/old.csv") <(cut -d, -f"1-$fields" "$work/new.csv") ||
                { echo "the builds wrote different fields (--jobs $jobs $checks)" >&2; exit 1; }
            echo "  (other checks: the fields and status compared, not the checks' columns)"
        fi
        : >"$work/old.times"
        : >"$work/new.times"
        for run in $(seq "$runs"); do
            for side in old new; do
                build=$old
                [ "$side" = new ] && build=$new
                start=$(date +%s.%N)
                "$build/bin/quenvar-cli" --decimal-separator . --jobs "$jobs" $checks \
                    --csv "$work/in.csv" >/dev/null
                awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }' \
                    >>"$work/$side.times"
            done
        done
        for side in old new; do
            wall=$(median <"$work/$side.times")
            printf '  %-4s --jobs %-3s %-9s %8.3f s %10.0f rows/s\n' "$side" "$jobs" \
                "${checks:-(none)}" "$wall" "$(awk -v r="$rows" -v w="$wall" 'BEGIN { print r / w }')"
        done
    done
done

if [ -x "$old/bin/quenvar" ] && [ -x "$new/bin/quenvar" ]; then
    echo "window's first frame (bench/startup.sh, 11 runs each, in turns):"
    for turn in 1 2; do
        for build in "$old" "$new"; do
            echo "  $build, turn $turn:"
            BUILD_DIR=$(realpath --relative-to=. "$build") bench/startup.sh 11 | sed 's/^/    /'
        done
    done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
