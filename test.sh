#!/usr/bin/env bash
# Builds everything and runs every test: the core and the command line under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets (built with clang) on their seed corpora, then the
# optimised build of everything with all its tests.
#
# The differential tests compare a quick sample of generated cases with the exact oracle. Their
# ten-million-case run is labelled "long" and left out here; run it after this script with
#   ctest --test-dir build -L long --output-on-failure
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_TEST_PACKAGES $QUENVAR_GUI_PACKAGES \
    $QUENVAR_PACKAGING_PACKAGES

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_SANITIZE=ON \
    -DQUENVAR_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -LE long

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_FUZZ=ON \
    -DQUENVAR_SANITIZE=ON -DQUENVAR_GUI=OFF -DQUENVAR_TESTS=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-fuzz --target fuzz_str_to_float fuzz_float_to_str fuzz_design_press fuzz_csv_batch \
    fuzz_arguments fuzz_design_file
ctest --test-dir build-fuzz --output-on-failure

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -LE long
