# Turns a program's --help text into a manual page (man macros). The help text is read from the
# input; the caller passes name, summary, version, date and see_also with -v.
#
# The help text is expected in the usual GNU shape:
#   Usage: PROGRAM ARGUMENTS           first line, becomes SYNOPSIS
#   paragraphs of prose                filled text
#   Heading:                           up to three words on a line of their own: a section
#   Heading: text                      at the start of a paragraph, one or two words: a section too
#     TERM   description               two blanks of indent: an item (.TP) with TERM in bold or,
#                                      for upper-case placeholders, in italics
#            more description          deeper lines continue the item; lines with inner runs of
#                                      blanks are a table and keep their layout (.nf)

function escape(text) {
    gsub(/\\/, "\\\\e", text)
    gsub(/-/, "\\-", text)
    gsub(/'/, "\\(aq", text)
    gsub(/`/, "\\(ga", text)
    if (text ~ /^\./) text = "\\&" text
    return text
}

# Upper-case words (placeholders such as OPTION, NAME=TEXT) in italics, the rest as it is.
function placeholders(text,    out, word) {
    out = ""
    while (match(text, /[A-Z][A-Z0-9_=]*/)) {
        word = substr(text, RSTART, RLENGTH)
        # A capital that begins an ordinary word is no placeholder.
        if (substr(text, RSTART + RLENGTH, 1) ~ /[a-z]/) {
            out = out escape(substr(text, 1, RSTART + RLENGTH - 1))
        } else {
            out = out escape(substr(text, 1, RSTART - 1)) "\\fI" escape(word) "\\fR"
        }
        text = substr(text, RSTART + RLENGTH)
    }
    return out escape(text)
}

# An item's term: options and literal words in bold, placeholders ([FILE], NAME=TEXT) in italics.
function term(text,    count, words, i, out, word, equals) {
    count = split(text, words, / /)
    out = ""
    for (i = 1; i <= count; i++) {
        word = words[i]
        if (word ~ /^-/ && (equals = index(word, "=")) > 0) {
            word = "\\fB" escape(substr(word, 1, equals)) "\\fR" placeholders(substr(word, equals + 1))
        } else if (word ~ /^-/ || word !~ /[A-Z]/) {
            word = "\\fB" escape(word) "\\fR"
        } else {
            word = placeholders(word)
        }
        out = out (i > 1 ? " " : "") word
    }
    return out
}

function trim(text) {
    sub(/^[ \t]+/, "", text)
    sub(/[ \t]+$/, "", text)
    return text
}

function indent_of(text) {
    match(text, /^ */)
    return RLENGTH
}

function end_nofill() {
    if (nofill) print ".fi"
    if (nofill == 2) print ".RE"
    nofill = 0
}

function section(title) {
    end_nofill()
    print ".SH " (title ~ / / ? "\"" title "\"" : title)
    in_item = 0
    need_pp = 0
}

function paragraph() {
    end_nofill()
    if (need_pp || in_item) print ".PP"
    in_item = 0
    need_pp = 0
}

BEGIN {
    print ".\\\" Written from the output of " name " --help by help2man.awk; do not edit."
    print ".TH " toupper(name) " 1 \"" date "\" \"" version "\" \"User Commands\""
    print ".SH NAME"
    print escape(name) " \\- " escape(summary)
}

NR == 1 {
    if ($1 != "Usage:") {
        print "help2man.awk: the help text does not begin with 'Usage:'" > "/dev/stderr"
        failed = 1
        exit 1
    }
    print ".SH SYNOPSIS"
    print ".B " escape($2)
    line = $0
    sub(/^Usage: +[^ ]+ */, "", line)
    if (line != "") print placeholders(line)
    usage = 1
    next
}

usage && /^ +or: / {
    line = $0
    sub(/^ +or: +/, "", line)
    split(line, words, / /)
    print ".br"
    print ".B " escape(words[1])
    sub(/^[^ ]+ */, "", line)
    if (line != "") print placeholders(line)
    next
}

usage {
    usage = 0
    section("DESCRIPTION")
}

/^[ \t]*$/ {
    end_nofill()
    need_pp = 1
    start_of_paragraph = 1
    next
}

/^[A-Z][A-Za-z]*( [A-Za-z]+)?( [A-Za-z]+)?:$/ {
    section(toupper(substr($0, 1, length($0) - 1)))
    start_of_paragraph = 1
    next
}

start_of_paragraph && /^[A-Z][a-z]*( [a-z]+)?: / {
    colon = index($0, ":")
    section(toupper(substr($0, 1, colon - 1)))
    print escape(trim(substr($0, colon + 1)))
    start_of_paragraph = 0
    next
}

{ start_of_paragraph = 0 }

/^  [^ ]/ {
    end_nofill()
    line = substr($0, 3)
    gap = index(line, "  ")
    print ".TP"
    if (gap == 0) {
        print term(line)
    } else {
        print term(substr(line, 1, gap - 1))
        description = substr(line, gap)
        item_column = 2 + gap - 1 + indent_of(description)
        print escape(trim(description))
    }
    in_item = 1
    next
}

in_item && /^   / {
    line = trim($0)
    if (line ~ /[^ ]  +[^ ]/) {
        if (!nofill) print ".nf"
        nofill = nofill ? nofill : 1
        relative = indent_of($0) - item_column
        printf "%s%s\n", substr("                                ", 1, relative > 0 ? relative : 0), escape(line)
    } else {
        end_nofill()
        print escape(line)
    }
    next
}

/^ / {
    if (nofill != 2) {
        paragraph()
        print ".RS"
        print ".nf"
        nofill = 2
    }
    print escape($0)
    next
}

{
    paragraph()
    print escape($0)
}

END {
    if (failed) exit 1
    end_nofill()
    if (see_also != "") {
        print ".SH \"SEE ALSO\""
        count = split(see_also, pages, / /)
        for (i = 1; i <= count; i++) {
            page = pages[i]
            open = index(page, "(")
            print ".BR " escape(substr(page, 1, open - 1)) " " substr(page, open) (i < count ? "," : "")
        }
    }
}
