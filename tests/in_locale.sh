#!/bin/sh
# Runs a program in a locale of the C library, as a user of that locale starts it: the locale,
# compiled with localedef into a scratch folder, named by LC_ALL alone.
#   in_locale.sh LOCALE PROGRAM [ARGUMENT...]    (LOCALE as de_DE.UTF-8)
set -eu
locale=$1
shift
source_name=${locale%%.*}

if ! command -v localedef >/dev/null 2>&1 || [ ! -f "/usr/share/i18n/locales/$source_name" ]; then
    echo "SKIP: localedef or the $source_name locale source is missing (Debian package locales)"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
localedef -i "$source_name" -f UTF-8 "$scratch/$locale" 2>/dev/null || true
[ -f "$scratch/$locale/LC_MESSAGES/SYS_LC_MESSAGES" ] || { echo "localedef made no $locale"; exit 1; }

# Nothing of the caller's locale stays: LANGUAGE would come before LC_ALL for Qt's texts.
status=0
env -u LANGUAGE -u LANG -u LC_MESSAGES -u LC_NUMERIC LOCPATH="$scratch" LC_ALL="$locale" \
    "$@" || status=$?
exit "$status"
