#!/usr/bin/env bash
# Runs one fuzz target for a given time: scripts/fuzz.sh TARGET SECONDS
#   TARGET: str_to_float, float_to_str, design_press, csv_batch, arguments or design_file
# New inputs go to fuzz/scratch/TARGET (not kept in git; copy the worthwhile ones into
# fuzz/corpus/TARGET); a crashing input lands in fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || [ ! -d "fuzz/corpus/$1" ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 {str_to_float|float_to_str|design_press|csv_batch|arguments|design_file} SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2

. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_TEST_PACKAGES

# The fuzz preset of CMakePresets.json, the configuration that ./test.sh replays the corpora with.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"

mkdir -p "fuzz/scratch/$target" fuzz/artifacts
exec "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=fuzz/artifacts/ "fuzz/scratch/$target" "fuzz/corpus/$target"
