#!/usr/bin/env bash
# Cross builds of the core and the command line, checked on this machine.
#
#  - Windows: calc/ and quenvar-cli with Debian's MinGW-w64 toolchain. Its command line is run
#    only when wine64 happens to be installed; wine is not among the packages, being too large
#    for CI.
#  - aarch64, where long double is not the x87 format, so that the software extended format runs:
#    the tests of the core and of the command line (oracle and differential tests included) run
#    under qemu-user through ctest, and the command line must print the same texts, byte for byte,
#    as the x86 build on the worked example and on a seeded random sample of CSV rows.
#
# Usage: scripts/cross-check.sh X86_QUENVAR_CLI
# QUENVAR_CROSS_ROWS sets the sample's size (default 3000), QUENVAR_CROSS_SEED its seed.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=$(realpath "${1:?usage: scripts/cross-check.sh X86_QUENVAR_CLI}")
rows=${QUENVAR_CROSS_ROWS:-3000}
seed=${QUENVAR_CROSS_SEED:-20261214}

. scripts/packages.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    if [ "$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; else sudo dpkg --add-architecture arm64; fi
fi
quenvar_install_missing $QUENVAR_CROSS_PACKAGES

cmake -S . -B build-mingw -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
    -DQUENVAR_GUI=OFF -DQUENVAR_TESTS=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-mingw --target quenvar-cli

cmake -S . -B build-aarch64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
    -DQUENVAR_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
cmake --build build-aarch64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sample: every editable field in each row, with values people type, values at the edges of
# the formats, and texts that are no numbers.
awk -v rows="$rows" -v seed="$seed" '
function number(typical,    r, e) {
    r = rand()
    if (r < 0.55) return sprintf("%.*g", 1 + int(rand() * 17), typical * (0.2 + rand() * 1.6))
    if (r < 0.75) {
        e = int(rand() * 40) - 20
        return sprintf("%.*g", 1 + int(rand() * 21), rand() * 10 ^ e) (rand() < 0.2 ? "e" int(rand() * 600 - 300) : "")
    }
    if (r < 0.80) return "-" sprintf("%.6g", typical * rand())
    return edges[1 + int(rand() * edgeCount)]
}
BEGIN {
    srand(seed)
    edgeCount = split("0 -0 1e400 1e-400 1e4932 1.18973149535723176502e4932 3.64519953188247460253e-4951 1.79769313486232E308 4.94065645841247E-324 abc 1e 1.5.5 0.99999999999999995 123456789012345678901234567890 -1e-320 2.2250738585072014e-308 1E-4999", edges, " ")
    split("ACVmin ACVmax Vo Io efficiency f Vf Dmax Bm Ae X1 D1 X2", names, " ")
    split("85 265 12 5 0.86 65 0.4 0.5 0.2 1.19 2 0.65 1", typical, " ")
    header = names[1]
    for (i = 2; i <= 13; ++i) header = header "," names[i]
    print header
    for (row = 0; row < rows; ++row) {
        line = number(typical[1])
        for (i = 2; i <= 13; ++i) line = line "," number(typical[i])
        print line
    }
}' >"$work/sample.csv"

failures=0
aarch64_cli=(qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/quenvar-cli)
# Runs both command lines with the same arguments and compares standard output, standard error
# and exit status.
same_texts() {
    local name=$1 status
    shift
    for build in x86 aarch64; do
        local program=("$reference")
        [ "$build" = aarch64 ] && program=("${aarch64_cli[@]}")
        status=0
        LC_ALL=C "${program[@]}" "$@" >"$work/$name.$build.out" 2>"$work/$name.$build.err" ||
            status=$?
        echo "$status" >"$work/$name.$build.status"
    done
    for part in out err status; do
        if ! cmp -s "$work/$name.x86.$part" "$work/$name.aarch64.$part"; then
            echo "aarch64 and x86 differ on $name ($part):"
            diff "$work/$name.x86.$part" "$work/$name.aarch64.$part" | head -20
            failures=$((failures + 1))
        fi
    done
}
same_texts worked-example
same_texts worked-example-json --json
same_texts comma --decimal-separator , ACVmin=90,5 Ae=0,87 count X1=7 count2
same_texts zero zero count
same_texts sample --csv "$work/sample.csv"
lines=$(wc -l <"$work/sample.x86.out")
echo "aarch64 command line: worked example and $((lines - 1)) sample rows compared with x86, $failures differences"

if command -v wine64 >/dev/null 2>&1; then
    wine64 build-mingw/bin/quenvar-cli.exe | tr -d '\r' >"$work/windows.out"
    "$reference" >"$work/linux.out"
    if cmp -s "$work/windows.out" "$work/linux.out"; then
        echo "Windows command line under wine64: worked example as on Linux"
    else
        echo "Windows command line under wine64 differs on the worked example"
        failures=$((failures + 1))
    fi
else
    echo "Windows command line built; wine64 is not installed, so it was not run"
fi
[ "$failures" -eq 0 ]

ctest --test-dir build-aarch64 --output-on-failure -LE long
