// Number text: how the fields hold numbers. Reading accepts exactly one grammar, writing gives
// the general form with 15 significant digits; both use the process-wide decimal separator.
#pragma once

#include <string>
#include <string_view>

#include "quenvar/extended.h"

namespace quenvar {

// The one decimal separator of the process, "." unless a front end sets another. It is read by
// every conversion and written only from the thread that runs the commands.
char decimalSeparator() noexcept;
void setDecimalSeparator(char separator) noexcept;

// Whether a character can serve as separator: printable ASCII that is not a digit, a sign, a
// blank or an exponent letter, so that the grammar of number text stays unambiguous.
bool isUsableSeparator(char c) noexcept;

// The separator that a locale's decimal symbol gives: its character when the symbol is exactly
// one character that can stand in a number text, "." otherwise (missing, longer, or unusable).
char separatorFromSymbol(std::string_view symbol) noexcept;

// The separator of the user's locale as the environment names it (LC_ALL, LC_NUMERIC, LANG), by
// the standard library's locales, so that it builds everywhere; "." where those know no locales.
char separatorFromEnvironment() noexcept;

enum class ParseStatus { ok, malformed, outOfRange };

struct ParseResult {
    ParseStatus status;
    Extended value;  // meaningful only when status is ok
};

// Reads a text with the given separator; never throws. Blanks are spaces only; the exponent
// stops taking digits once it reaches 500; values too small for the extended format become
// subnormal or zero, values that round beyond it are out of range.
ParseResult parseNumber(std::string_view text, char separator) noexcept;

// The extended value of a text, or EConvertError with the whole text in its message.
Extended StrToFloat(std::string_view text);

// The text of a value: "NAN", "INF", "-INF", "0", or 15 significant digits rounded half up from
// the value's 18-digit form, laid out in fixed or scientific form.
std::string FloatToStr(Extended value);
// The text of a double, widened exactly.
std::string FloatToStr(double value);

}  // namespace quenvar
