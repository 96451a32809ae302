#!/usr/bin/env bash
# Two builds of the web edition side by side in one run (bench/web_compare.js says what is
# measured), in headless Chromium or Firefox ESR.
#
# Usage: bench/web_compare.sh OLD_BUILD NEW_BUILD [RUNS [BROWSER]]
#   e.g. bench/web_compare.sh ../main/build build 20 chromium
# NEW_BUILD needs the browser tests' driver (QUENVAR_TESTS=ON installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
old=$(realpath "${1:?usage: bench/web_compare.sh OLD_BUILD NEW_BUILD [RUNS [BROWSER]]}")
new=$(realpath "${2:?usage: bench/web_compare.sh OLD_BUILD NEW_BUILD [RUNS [BROWSER]]}")
for file in "$old/web/index.html" "$new/web/index.html" "$new/web-test/node_modules/puppeteer-core"; do
    [ -e "$file" ] || { echo "missing $file" >&2; exit 1; }
done
QUENVAR_WEB_OLD="$old/web" QUENVAR_WEB_NEW="$new/web" NODE_PATH="$new/web-test/node_modules" \
    exec node bench/web_compare.js "${3:-20}" "${4:-chromium}"
