#!/bin/sh
# quenvar-cli takes its decimal separator from the numeric category of the locale that the
# environment names (LC_ALL, else LC_NUMERIC, else LANG), as POSIX resolves it: a comma locale
# gives commas, and a name the system does not know in another category changes nothing.
# The comma locale (de_DE.UTF-8) is compiled into a scratch folder with localedef.
#   locale_separator_test.sh PROGRAM
set -eu
program=$1

if ! command -v localedef >/dev/null 2>&1 || [ ! -f /usr/share/i18n/locales/de_DE ]; then
    echo "SKIP: localedef or the de_DE locale source is missing (Debian package locales)"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
localedef -i de_DE -f UTF-8 "$scratch/de_DE.UTF-8" 2>/dev/null || true
[ -f "$scratch/de_DE.UTF-8/LC_NUMERIC" ] || { echo "localedef made no de_DE.UTF-8"; exit 1; }

failures=0
# expect SEPARATOR ENVIRONMENT...: the DCVmin that 85 V AC gives is 93.5, written with it.
expect() {
    separator=$1
    shift
    got=$(env -i LOCPATH="$scratch" "$@" "$program" ACVmin=85 count 2>/dev/null | grep "^DCVmin=")
    if [ "$got" != "DCVmin=93${separator}5" ]; then
        echo "with $*: $got, expected DCVmin=93${separator}5"
        failures=$((failures + 1))
    fi
}
expect , LC_ALL=de_DE.UTF-8
expect , LANG=de_DE.UTF-8
expect , LC_NUMERIC=de_DE.UTF-8 LC_TIME=no_SUCH.locale
expect , LC_ALL= LC_NUMERIC=de_DE.UTF-8 LANG=C
expect . LC_ALL=C LC_NUMERIC=de_DE.UTF-8
expect . LANG=de_DE.UTF-8 LC_NUMERIC=C
expect . LC_ALL=no_SUCH.locale
expect .
[ "$failures" -eq 0 ]
