// An independent, exact model of the calculator's number text and arithmetic, for tests only.
//
// Everything here is computed with GMP integers and MPFR: the extended format is emulated as a
// 64-bit significand with the x87 exponent range and gradual underflow, the double format as a
// 53-bit significand with its own range. No floating-point hardware, strtold or to_chars takes
// part, so an agreement with the core is evidence and not an echo.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenvar::oracle {

// An extended value as its 80 bits: the sign and the biased exponent, and the significand with
// its explicit integer bit.
struct Extended80 {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    bool operator==(const Extended80&) const = default;
};

// The extended value of a double's bit pattern; every double widens exactly.
Extended80 widen(std::uint64_t doubleBits);

// The value a text reads as, or nothing when the text is not a number.
std::optional<Extended80> strToFloat(std::string_view text, char separator);

// The double bits a value rounds to, or nothing when it is finite and too large for a double.
std::optional<std::uint64_t> roundToDouble(const Extended80& value);

// The text of a value: "NAN", "INF", "-INF", "0" or 15 significant digits, from the value's
// 18-digit form.
std::string floatToStr(const Extended80& value, char separator);

// The 18 significant digits, ties to even, that the text of a finite non-zero value comes from.
std::string eighteenDigits(const Extended80& value);

// The fields of the window, by control name in the order of the window.
inline constexpr std::array<std::string_view, 24> kFieldNames{
    "ACVmin", "ACVmax", "Vo",     "Io",     "efficiency", "f",   "Vf", "Dmax",
    "Bm",     "Ae",     "DCVmin", "DCVmax", "n",          "Pin", "T",  "Np",
    "Dp",     "Ns",     "Ds",     "Lp",     "X1",         "D1",  "X2", "D2"};

using FieldTexts = std::array<std::string, kFieldNames.size()>;

std::size_t fieldIndex(std::string_view name);

// What one press of a button leaves behind.
struct PressOutcome {
    FieldTexts fields;
    int failedStep = 0;     // 0 when the press ran to its end
    std::string message;    // the message of the error that ended it
    int domainErrors = 0;   // square roots of a negative number
    int failedSubStep = 0;  // the part of a failed step that has numbered parts (4.5: 5), else 0
};

// One press of the calculate button on the given texts.
PressOutcome designPress(const FieldTexts& fields, char separator);

// One press of the strand-equivalence button. A failure names the step of the algorithm that met
// it: 1 to 3 read X1, D1, X2; 4.1 to 4.6 compute in the extended format; 5 rounds the argument of
// the square root to a double.
PressOutcome strandPress(const FieldTexts& fields, char separator);

// The strand formula alone, on three doubles given by their bits: the bits of the diameter, or
// the message of the fault that ends it.
struct FormulaOutcome {
    std::optional<std::uint64_t> bits;
    std::string message;
    int domainErrors = 0;
};
FormulaOutcome strandDiameter(std::uint64_t x1, std::uint64_t d1, std::uint64_t x2);

}  // namespace quenvar::oracle
