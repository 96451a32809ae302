#!/usr/bin/env bash
# Where a report's time goes, in instructions (callgrind counts them the same on every run of the
# same build, however busy the machine is): a batch of 10 and of 20 reports, and their difference
# divided by 10, so that what a process does once (start, fonts, the build's pages) falls out.
# The stages, each with what it calls:
#   - Qt's layout of the design's pages (QTextDocumentLayout::doLayout);
#   - Qt's drawing of them (QTextDocument::drawContents), and of that the PDF writer's own
#     drawing of their text (PdfEngine::drawTextItem);
#   - writing the PDF file: faces' subsets, compression (PdfWriter::pdf);
#   - the rest: building the design's text document, the footers.
# What Qt's layout and drawing cost is the floor of any report that keeps every line where Qt's
# layout puts it.
#
# Usage: bench/report_profile.sh [BUILD]   (default build; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/design_rows.sh

for rows in 10 20; do
    design_rows "$rows" >"$work/rows-$rows.csv"
    valgrind --tool=callgrind --callgrind-out-file="$work/calls-$rows" \
        "$build/bin/quenvar-cli" --decimal-separator . --jobs 1 --checks \
        --csv "$work/rows-$rows.csv" --report-dir "$work/reports-$rows" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$work/calls-$rows" 2>/dev/null |
        awk '/^ *[0-9,]+ / { count = $1; gsub(",", "", count); $1 = ""; $2 = ""; print count "\t" $0 }' \
            >"$work/inclusive-$rows"
done

awk -F'\t' '
    # The inclusive count of the first function whose name matches, in each listing.
    function stage(name, pattern) { names[++stages] = name; patterns[stages] = pattern }
    BEGIN {
        stage("a whole report", "quenvar::report::renderPdf\\(");
        stage("  Qt: layout", "QTextDocumentLayout::doLayout\\(");
        stage("  Qt: drawing, with the writer'\''s", "QTextDocument::drawContents\\(");
        stage("    the writer'\''s text", "PdfEngine::drawTextItem\\(");
        stage("  writing the file", "PdfWriter::pdf\\(");
    }
    {
        for (s = 1; s <= stages; ++s) {
            if (!(FILENAME SUBSEP s in count) && $2 ~ patterns[s]) count[FILENAME, s] = $1
        }
        files[FILENAME] = 1
    }
    END {
        n = 0
        for (f in files) order[++n] = f
        if (order[1] ~ /-20$/) { t = order[1]; order[1] = order[2]; order[2] = t }
        printf "%-40s %12s\n", "per report, in million instructions", "(20 - 10) / 10"
        rest = 0
        for (s = 1; s <= stages; ++s) {
            each = (count[order[2], s] - count[order[1], s]) / 10 / 1e6
            printf "%-40s %12.1f\n", names[s], each
            rest += s == 1 ? each : names[s] ~ /^    / ? 0 : -each
        }
        printf "%-40s %12.1f\n", "  the rest: the document built, footers", rest
    }' "$work/inclusive-10" "$work/inclusive-20"
