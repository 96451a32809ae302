// Values as an engineer's sheet shows them: four significant digits, and an SI prefix on a
// coherent SI unit so that the digits before the point are one to three ("3.034 A", "7.566 µs",
// "99.16 mT", "2.306 mm", "0.4918"). The digits are the value's exact binary value rounded to
// nearest, ties to even, so that every platform shows the same text; trailing zeros after the
// point are left out ("0.5 mm", "26 strands"). The full digits belong to the documents (JSON,
// CSV, the report's tables), which write shortest texts.
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

inline constexpr int kEngineeringDigits = 4;

struct EngineeringText {
    std::string number;  // "3.034", "1.538×10⁻⁵"
    std::string unit;    // the unit with its prefix ("µs"); empty for a number without a unit
};

// The number and its unit apart, for a table's columns. A unit of "" or "1" is no unit. The units
// that take a prefix are A, V, W, s, H, Hz, T, Ω and F, from p to G; a value beyond those, or of
// any other unit below 0.001 or from 10⁶ on, is written with a power of ten. "nan", "inf" and
// "-inf" as the shortest texts write them.
EngineeringText engineeringParts(double value, std::string_view unit, char separator = '.');

// "3.034 A": the number, a space and the unit, or the number alone.
std::string engineeringText(double value, std::string_view unit, char separator = '.');

}  // namespace quenvar
