#!/usr/bin/env bash
# Builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_TEST_PACKAGES $QUENVAR_GUI_PACKAGES

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
exec build/bin/quenvar-cli "$@"
