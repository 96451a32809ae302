#!/bin/sh
# quenvar-cli as a shell starts it, with standard input or output that cannot be used: a
# directory, a closed descriptor, a full device, a pipe without reader (SIGPIPE ignored), or the
# table itself; and a design file saved and read back, or read from a pipe. Each case has its
# exit status and its lines on standard error.
#   cli_process_test.sh PROGRAM
set -u
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
table=$scratch/t.csv
printf 'X2\n1\n0\n' >"$table"
cp "$table" "$scratch/before.csv"
failures=0

# expect WHAT STATUS MESSAGE: the last run ended with STATUS and wrote MESSAGE on standard error.
expect() {
    if [ "$status" != "$2" ] || [ "$(cat "$scratch/err")" != "$3" ]; then
        echo "FAIL: $1: status $status, standard error:"
        head -c 2000 "$scratch/err"
        echo "  expected status $2 and: $3"
        failures=$((failures + 1))
    fi
}

# Runs a program with SIGPIPE ignored and standard output on a pipe whose reader is gone.
without_reader='pipe(my $r, my $w) or die; close $r; $SIG{PIPE} = "IGNORE";
                open(STDOUT, ">&", $w) or die; close $w; exec @ARGV or die'

timeout 20 "$program" --csv <"$scratch" >/dev/null 2>"$scratch/err"
status=$?
expect "a directory on standard input" 2 "quenvar-cli: cannot read standard input: Is a directory"

timeout 20 "$program" --csv <&- >/dev/null 2>"$scratch/err"
status=$?
expect "a closed standard input" 2 "quenvar-cli: cannot read standard input: Bad file descriptor"

for arguments in "" "--csv $table" "--help"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    timeout 20 "$program" $arguments >/dev/full 2>"$scratch/err"
    status=$?
    expect "'$arguments' to /dev/full" 3 \
        "quenvar-cli: cannot write standard output: No space left on device"

    # shellcheck disable=SC2086
    timeout 20 "$program" $arguments 2>"$scratch/err" >&-
    status=$?
    expect "'$arguments' to a closed standard output" 3 \
        "quenvar-cli: cannot write standard output: Bad file descriptor"

    # shellcheck disable=SC2086
    timeout 20 perl -e "$without_reader" "$program" $arguments 2>"$scratch/err"
    status=$?
    expect "'$arguments' to a pipe without reader" 3 \
        "quenvar-cli: cannot write standard output: Broken pipe"
done

timeout 20 "$program" --csv "$table" >>"$table" 2>"$scratch/err"
status=$?
expect "--csv t.csv >> t.csv" 2 \
    "quenvar-cli: '$table' is also standard output; write the results to another file"
timeout 20 "$program" --csv <"$table" >>"$table" 2>"$scratch/err"
status=$?
expect "--csv < t.csv >> t.csv" 2 \
    "quenvar-cli: standard input is also standard output; write the results to another file"
if ! cmp -s "$table" "$scratch/before.csv"; then
    echo "FAIL: the table was changed"
    failures=$((failures + 1))
fi

# The output to another file is the whole table.
timeout 20 "$program" --csv <"$table" >"$scratch/out.csv" 2>"$scratch/err"
status=$?
expect "--csv < t.csv > out.csv" 1 \
    "quenvar-cli: 1 of 2 rows failed, the first on line 3; see the status column"
if [ "$(wc -l <"$scratch/out.csv")" != 3 ]; then
    echo "FAIL: out.csv does not have 3 lines"
    failures=$((failures + 1))
fi

# A design saved with --json reads back through --input, also from a pipe; a design file on
# standard input that is no design is a usage error with the name and line of the fault.
timeout 20 "$program" --json Vo=24 X1=4 count2 >"$scratch/design.json" 2>"$scratch/err"
status=$?
expect "--json > design.json" 0 ""
timeout 20 "$program" --input "$scratch/design.json" count2 --json >"$scratch/again.json" \
    2>"$scratch/err"
status=$?
expect "--input design.json" 0 ""
if ! cmp -s "$scratch/design.json" "$scratch/again.json"; then
    echo "FAIL: the design did not read back as it was saved"
    failures=$((failures + 1))
fi
printf '{\n"Vo": true}\n' | timeout 20 "$program" --input /dev/stdin >"$scratch/out" 2>"$scratch/err"
status=$?
expect "--input /dev/stdin" 2 "quenvar-cli: '/dev/stdin' line 2: the text of 'Vo' is true or \
false, not a string in double quotes or a number
Try 'quenvar-cli --help' for more information."
if [ -s "$scratch/out" ]; then
    echo "FAIL: output after a design file was refused"
    failures=$((failures + 1))
fi

if [ "$failures" != 0 ]; then
    echo "$failures cases failed"
    exit 1
fi
echo "Every case gave its status and its message."
