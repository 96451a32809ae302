#!/bin/sh
# Writes the manual page of a program from its --help and --version output, so that the page
# says exactly what the program says about itself.
#   help2man.sh PROGRAM NAME SUMMARY SEE_ALSO DATE OUTPUT
# SEE_ALSO lists pages as "name(section)", separated by blanks; it may be empty.
set -eu
program=$1 name=$2 summary=$3 see_also=$4 date=$5 output=$6

help=$("$program" --help)
version=$("$program" --version | head -n 1)

printf '%s\n' "$help" |
    awk -v name="$name" -v summary="$summary" -v version="$version" -v date="$date" \
        -v see_also="$see_also" -f "$(dirname "$0")/help2man.awk" >"$output.tmp"
mv "$output.tmp" "$output"
