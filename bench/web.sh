#!/usr/bin/env bash
# Speed of the web edition against a static page and the native core (bench/web_bench.js says
# what is measured), in headless Chromium or Firefox ESR, in one run.
#
# Usage: bench/web.sh [RUNS [BROWSER]]  (default 20 page loads of each kind, alternating, in
#                                       chromium; firefox for Firefox ESR)
#        BUILD_DIR=build-other bench/web.sh
# Needs a build with the web edition, its browser tests (QUENVAR_TESTS=ON installs the driver)
# and the benchmarks (QUENVAR_BENCHMARKS=ON), as the test command makes it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${BUILD_DIR:-build}")"
for file in "$build/web/index.html" "$build/web/quenvar.html" "$build/web-test/node_modules/puppeteer-core"; do
    if [ ! -e "$file" ]; then
        echo "missing $file: build with the web edition and its tests first (./test.sh)" >&2
        exit 1
    fi
done
QUENVAR_WEB_DIR="$build/web" QUENVAR_BUILD_DIR="$build" NODE_PATH="$build/web-test/node_modules" \
    exec node bench/web_bench.js "${1:-20}" "${2:-chromium}"
