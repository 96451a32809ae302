#!/usr/bin/env bash
# Builds everything and runs every test: the core and the command line under AddressSanitizer and
# UndefinedBehaviorSanitizer, then once more on the software extended format, the fuzz targets
# (built with clang) on their seed corpora, the optimised build of everything with all its tests
# (the web edition's in headless Chromium and Firefox ESR among them), and last the cross builds
# for Windows and aarch64 (scripts/cross-check.sh).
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

# Each stage is a preset of CMakePresets.json: its configuration, what it builds and which tests
# it runs.
for preset in asan soft fuzz release; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

# Windows (MinGW-w64) and aarch64 (under qemu) cross builds, checked against this build's texts.
scripts/cross-check.sh build/bin/quenvar-cli
