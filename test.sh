#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build, then the core and the command line
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_TEST_PACKAGES $QUENVAR_GUI_PACKAGES \
    $QUENVAR_PACKAGING_PACKAGES

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENVAR_SANITIZE=ON \
    -DQUENVAR_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure
