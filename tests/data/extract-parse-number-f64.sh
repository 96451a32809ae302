#!/bin/sh
# Writes parse-number-f64.txt from a clone of https://github.com/nigeltao/parse-number-fxx-test-data
# at the commit that tests/data/NOTICE-parse-number-fxx.md names: the 64-bit patterns (the third
# column) of its data files that are kept in the repository, sorted and each once.
# Usage: tests/data/extract-parse-number-f64.sh CLONE > tests/data/parse-number-f64.txt
set -eu
clone=${1:?usage: extract-parse-number-f64.sh CLONE}
for name in freetype-2-7 google-wuffs lemire-fast-float more-test-cases tencent-rapidjson; do
    cut -c15-30 "$clone/data/$name.txt"
done | LC_ALL=C sort -u
