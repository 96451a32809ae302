#!/usr/bin/env bash
# The speed and memory goals measured side by side in one run, on an optimised build in build/:
#   - one design press and one strand press (calc_bench, medians of 9 repetitions);
#   - the batch on one thread and on one per processor, rows a second and peak memory
#     (csv_batch.sh, a table of 1,000,000 rows);
#   - the window's first frame and peak memory against the bare 79-widget window (startup.sh).
# The load average before and after tells how busy the machine was.
#
# Usage: bench/goals.sh            (cmake --preset release && cmake --build build first)
set -euo pipefail
cd "$(dirname "$0")/.."

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
build/bin/calc_bench --benchmark_filter='BM_(Design|Strand)Press$' --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|stddev) '
bench/csv_batch.sh 1000000
bench/startup.sh 21
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
