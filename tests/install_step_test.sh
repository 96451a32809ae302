#!/usr/bin/env bash
# The install step of run.sh and test.sh (scripts/packages.sh), with the system around it replaced
# by stand-ins, so that each case runs as any user on any machine:
#   install_step_test.sh PACKAGES_SH
# id says who runs it, dpkg-query which packages are installed, sudo whether it may be used, and
# apt-get records what it was asked to do instead of doing it.
set -uo pipefail
packages_sh=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# run_case UID SUDO -> stdout, stderr and status of installing "a b c", where only b is
# installed. SUDO: "none" (no sudo command), "denied", "password-less".
run_case() {
    local uid=$1 sudo_mode=$2
    : >"$scratch/apt-calls"
    (
        id() { echo "$uid"; }
        dpkg-query() { [ "${!#}" = b ] && printf 'install ok installed'; }
        apt-get() { echo "apt-get $*" >>"$scratch/apt-calls"; }
        env() { # env DEBIAN_FRONTEND=... apt-get ...: the command without the assignments
            while [[ $1 == *=* ]]; do shift; done
            "$@"
        }
        sudo() {
            echo "sudo $*" >>"$scratch/apt-calls"
            [ "$sudo_mode" = password-less ] || return 1
            [ "$1" = -n ] && shift
            "$@"
        }
        command() {
            if [ "$1" = -v ] && [ "$2" = sudo ]; then [ "$sudo_mode" != none ]; else builtin command "$@"; fi
        }
        . "$packages_sh"
        quenvar_install_missing a b c a </dev/null
    ) >"$scratch/out" 2>"$scratch/err"
    echo $? >"$scratch/status"
}

expect() {
    local name=$1 file=$2 pattern=$3
    if ! grep -q -E -- "$pattern" "$scratch/$file"; then
        echo "FAIL: $name: $file lacks /$pattern/:"
        sed 's/^/  | /' "$scratch/$file"
        failures=$((failures + 1))
    fi
}
expect_not() {
    local name=$1 file=$2 pattern=$3
    if grep -q -E -- "$pattern" "$scratch/$file"; then
        echo "FAIL: $name: $file has /$pattern/"
        failures=$((failures + 1))
    fi
}

# As root: installs the missing packages, each once, without sudo.
run_case 0 none
expect "root" status '^0$'
expect "root" apt-calls '^apt-get .*install -y -qq --no-install-recommends a c$'
expect_not "root" apt-calls '^sudo'

# A user with password-less sudo and no terminal: sudo may not ask for a password.
run_case 1000 password-less
expect "sudo, no terminal" status '^0$'
expect "sudo, no terminal" apt-calls '^sudo -n .*apt-get .*install .* a c$'

# Neither root nor sudo rights: the project's message with the line for an administrator, and
# nothing of sudo's.
for mode in none denied; do
    run_case 1000 "$mode"
    expect "no rights ($mode)" status '^1$'
    expect "no rights ($mode)" err '^quenvar: these Debian packages are missing, and installing them needs root or sudo rights:$'
    expect "no rights ($mode)" err '^  apt-get install --no-install-recommends a c$'
    expect_not "no rights ($mode)" apt-calls 'apt-get'
    expect_not "no rights ($mode)" out '.'
done

if [ "$failures" -eq 0 ]; then echo "install step: every case passed"; fi
exit $((failures > 0))
