// Design files: the fields as --json writes them, read back by --input; here their contents
// (files/design_file_reader.h reads a file).
//
// A design file is one JSON object whose members are field names and whose values are texts.
// It names any subset of the 13 editable fields, or all 24 fields: a file that holds every field,
// as --json writes it, sets the results too, so that a saved design reads back as it was saved.
// A result field in a file that does not hold all 24 is refused, as a result field given on the
// command line is. Beside the fields, a file may hold the parameters of the design checks and the
// title, author and notes of its report (texts too), and a member "checks" of any JSON value,
// which is skipped: what --json --checks writes reads back.
//
// A text is a JSON string, or a JSON number, which stands for the text it is written in
// ({"Io": 1e-3} sets the text "1e-3"); the program writes strings. Strings have one addition that
// makes every byte string expressible: an escape \udc80 to \udcff that is not the second half of a
// surrogate pair stands for the single byte 0x80 to 0xFF, which is how --json writes a byte that is
// not part of valid UTF-8 (as Python's "surrogateescape" does). Such a lone low surrogate is no
// character, so no JSON text that means a character is read differently. Raw bytes in the file must
// be valid UTF-8, as JSON requires.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"
#include "quenvar/report_header.h"

namespace quenvar {

struct DesignText {
    Field field;
    std::string text;
};

struct DesignParameter {
    Parameter parameter;
    std::string text;
};

struct DesignParse {
    std::vector<DesignText> texts;  // in the file's order
    std::vector<DesignParameter> parameters;
    HeaderTexts header;           // the report's title, author and notes
    std::string error;            // what is wrong; empty when the file is a design
    std::uint64_t errorLine = 0;  // the line, from 1, on which the error was found
};

// The texts of the parameters of the design checks that were given, by place in kParameters, as
// given; none for one not given.
using ParameterTexts = std::array<std::optional<std::string>, kParameterCount>;

// A parameter's text that is no number: "parameter NAME: 'TEXT' is not a number".
class ParameterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The values of the parameters given, read in the separator. Throws ParameterError.
ParameterValues parameterValuesOf(const ParameterTexts& texts, char separator);

// Parses the contents of a design file. Never throws on any input.
DesignParse parseDesign(std::string_view json);

// Largest design file read; larger files are refused without being read to the end. It is many
// times the largest --json output that command-line texts can make (at most 6 bytes of JSON a
// byte of text, and the kernel's 2 MiB for all arguments).
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{64} << 20;

// Why a file is no design, as every front end says it, naming the file as the user named it:
// "'FILE' is larger than 64 MiB, which no design file needs", and for a parse that found an
// error "'FILE' line N: WHAT IS WRONG".
std::string designFileTooLarge(std::string_view file);
std::string designFileError(std::string_view file, const DesignParse& design);

}  // namespace quenvar
