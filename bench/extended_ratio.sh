#!/usr/bin/env bash
# The software extended format's speed against the x87 one's, in one run: a design press,
# StrToFloat and FloatToStr, from calc_bench and calc_bench_soft of one build folder. The two are
# run in turns, several rounds; each takes its least CPU time, the figure least disturbed by
# whatever else the machine is doing. The goal is a ratio of 3 at most.
#
# Usage: bench/extended_ratio.sh [BUILD_DIR] (default build; QUENVAR_RATIO_ROUNDS, default 3)
set -euo pipefail
build=${1:-build}
rounds=${QUENVAR_RATIO_ROUNDS:-3}
filter='BM_(DesignPress|StrandPress|StrToFloat|FloatToStr)$'
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 0; round < rounds; ++round)); do
    for program in calc_bench calc_bench_soft; do
        "$build/bin/$program" --benchmark_filter="$filter" --benchmark_format=csv \
            --benchmark_min_time=0.2 2>/dev/null |
            awk -F, -v program="$program" '/^"BM_/ { gsub(/"/, "", $1); print program, $1, $4 }' \
                >>"$results"
    done
done
awk '
{ key = $1 " " $2; if (!(key in best) || $3 < best[key]) best[key] = $3; names[$2] = 1 }
END {
    printf "%-16s %12s %12s %7s\n", "benchmark", "x87 ns", "software ns", "ratio"
    over = 0
    for (name in names) {
        x87 = best["calc_bench " name]; soft = best["calc_bench_soft " name]
        printf "%-16s %12.1f %12.1f %7.2f\n", name, x87, soft, soft / x87
        if (soft > 3 * x87) over = 1
    }
    exit over
}' "$results"
