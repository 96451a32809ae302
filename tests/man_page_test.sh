#!/bin/sh
# The manual page of quenvar-cli says what quenvar-cli --help says: the page, as man shows it,
# has the words of the help text in the same order (headings aside, which the page writes in
# capitals, and the usage lines, which it writes as SYNOPSIS), it documents the escaping of texts,
# design files, reports (their design checks and their title, author and notes) and the exit
# status of a write error, and it carries the version that --version prints.
#   man_page_test.sh PROGRAM PAGE
set -eu
program=$1 page=$2

if ! command -v groff >/dev/null 2>&1; then
    echo "SKIP: groff is not installed (Debian package groff-base)"
    exit 77
fi
export LC_ALL=C.UTF-8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One word a line, in lower case, a colon at the end of a word left out.
words() {
    tr -s ' \t' '\n\n' | sed -e '/^$/d' -e 's/:$//' | tr '[:upper:]' '[:lower:]'
}

# A line length far beyond any paragraph keeps groff from breaking and hyphenating words.
groff -k -man -Tutf8 -ww -rLL=5000n -P-c -P-b -P-o -P-u "$page" >"$scratch/page.txt" \
    2>"$scratch/warnings"
if [ -s "$scratch/warnings" ]; then
    echo "groff warns about $page:"
    cat "$scratch/warnings"
    exit 1
fi

# "Usage:" and the "or:" of further usage lines are not on the page: they become SYNOPSIS.
"$program" --help | awk 'NR == 1 { sub(/^Usage: /, ""); usage = 1 }
                         NR > 1 && usage { usage = sub(/^ +or: +/, "") }
                         { print }' | words >"$scratch/help.words"
sed -n '/^SYNOPSIS$/,/^SEE ALSO$/p' "$scratch/page.txt" |
    sed -e '1d' -e '$d' -e '/^DESCRIPTION$/d' | words >"$scratch/page.words"
if ! diff -u "$scratch/help.words" "$scratch/page.words"; then
    echo "The manual page and quenvar-cli --help differ (- help, + page)."
    exit 1
fi

# What a user must be able to look up on the page, whatever else the help text says: how texts
# are escaped in the NAME=TEXT lines and the messages, how --json and --input write and read the
# bytes that are not UTF-8, and the exit status of a write error.
missing=0
for phrase in 'a backslash is written as \\' 'as \xHH, one escape a byte' \
    'Messages on standard error show texts escaped the same way' \
    '3 when standard output or a report cannot be written ("quenvar-cli: cannot write standard output: REASON")' \
    'a byte that is not part of valid UTF-8 as \udcHH' 'and --input reads \udcHH back as that byte' \
    'Design files (--input FILE, or --input=FILE)' 'Reports (--report FILE, --report-dir DIR)' \
    'the design checks, with or without --checks' \
    'Under its caption a report shows the title, author and notes given by --title, --author and --notes'; do
    if ! grep -qF -- "$phrase" "$scratch/page.txt"; then
        echo "The manual page does not say: $phrase"
        missing=1
    fi
done
[ "$missing" = 0 ] || exit 1

version=$("$program" --version)
if ! tail -n 1 "$scratch/page.txt" | grep -qF "$version"; then
    echo "The manual page does not name the version '$version':"
    tail -n 1 "$scratch/page.txt" | tr -s " "
    exit 1
fi
echo "The manual page agrees with --help ($(wc -l <"$scratch/help.words") words) and names $version."
