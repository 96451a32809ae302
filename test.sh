#!/usr/bin/env bash
# Builds everything and runs every test: the core and the command line under AddressSanitizer and
# UndefinedBehaviorSanitizer, then once more on the software extended format, the fuzz targets
# (built with clang) on their seed corpora, the optimised build of everything with all its tests
# (the web edition's in headless Chromium among them), and last the cross builds for Windows and
# aarch64 (scripts/cross-check.sh).
#
# The differential tests compare quick samples: of generated cases with the exact oracle, and of
# the two extended formats with each other. Their long runs (ten million cases, 150 million
# operations) are labelled "long" and left out here; run them after this script with
#   ctest --test-dir build -L long --output-on-failure
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_GUI_PACKAGES $QUENVAR_TEST_PACKAGES \
    $QUENVAR_PACKAGING_PACKAGES $(quenvar_web_packages)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_SANITIZE=ON \
    -DQUENVAR_GUI=OFF -DQUENVAR_TESTS=ON -DQUENVAR_BENCHMARKS=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -LE long

# The core and the command line once more on the software extended format, forced on x86.
cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_SOFT_EXTENDED=ON -DQUENVAR_TESTS=ON \
    -DQUENVAR_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-soft
ctest --test-dir build-soft --output-on-failure -LE long

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_FUZZ=ON \
    -DQUENVAR_SANITIZE=ON -DQUENVAR_GUI=OFF -DQUENVAR_TESTS=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-fuzz --target fuzz_str_to_float fuzz_float_to_str fuzz_design_press fuzz_csv_batch \
    fuzz_arguments fuzz_design_file
ctest --test-dir build-fuzz --output-on-failure

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_TESTS=ON -DQUENVAR_BENCHMARKS=ON
cmake --build build
ctest --test-dir build --output-on-failure -LE long

# Windows (MinGW-w64) and aarch64 (under qemu) cross builds, checked against this build's texts.
scripts/cross-check.sh build/bin/quenvar-cli
