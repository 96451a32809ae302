// The shortest text of a double that reads back as the same double, as std::to_chars writes it
// in the "C" locale: the fewest significant digits, the nearest such digits to the value, and
// fixed or scientific form, whichever is shorter (fixed on a tie). JSON numbers and the values
// of the design checks are written this way, so that every platform writes the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenvar {

// "-2.2250738585072014e-308" is the longest: 24 characters.
inline constexpr std::size_t kMaxShortestTextSize = 24;
using ShortestTextBuffer = std::span<char, kMaxShortestTextSize>;

// Writes the text into the caller's buffer and returns its length; point stands in for "." where
// a front end writes another decimal separator. Not-a-number and the infinities give "nan", "inf"
// and "-inf", as std::to_chars does.
std::size_t shortestText(double value, ShortestTextBuffer out, char point = '.') noexcept;
std::string shortestText(double value, char point = '.');

// The double nearest to a decimal text of that form ("1.5e-05", "-0.25"), as a document written
// with shortestText reads back; none for any other text.
std::optional<double> readShortestText(std::string_view text) noexcept;

namespace detail {
// The same text worked out with exact integer arithmetic, for C++ libraries that lack the
// floating-point std::to_chars (emscripten 3.1.6's); the tests hold it to std::to_chars.
std::size_t exactShortestText(double value, ShortestTextBuffer out) noexcept;
}  // namespace detail

}  // namespace quenvar
