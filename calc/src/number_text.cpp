#include "quenvar/number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <stdexcept>

#include "quenvar/errors.h"

namespace quenvar {

namespace {

char gDecimalSeparator = '.';

constexpr char kBlank = ' ';

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The exponent stops taking digits once its value reaches this bound.
constexpr int kExponentDigitBound = 500;

// Up to this many significant digits and this power of ten, the digits form an exact 64-bit
// integer and the power an exact extended value, so one multiplication or division rounds the
// text correctly.
constexpr int kFastPathDigits = 19;
constexpr int kFastPathMaxPower = 27;

// Beyond these decimal exponents (value = 0.ddd × 10^e) a text is certainly above the largest
// extended value (about 1.19e4932) or below half its smallest subnormal (about 1.8e-4951).
constexpr std::int64_t kMaxDecimalExponent = 4934;
constexpr std::int64_t kMinDecimalExponent = -4952;

// Every halfway point between neighbouring extended values has fewer significant digits than
// this, so digits beyond it only matter as a sticky non-zero tail.
constexpr std::size_t kMaxSignificantDigits = 12000;

// The digits of a text's integer and fraction parts as one run, read in place: joining them would
// cost an allocation on every read.
class DigitRun {
  public:
    DigitRun(std::string_view integer, std::string_view fraction)
        : integer_(integer), fraction_(fraction) {}

    std::size_t size() const { return integer_.size() + fraction_.size(); }
    char operator[](std::size_t i) const {
        return i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
    }

    // Place of the first non-zero digit, or size() when every digit is zero.
    std::size_t firstNonZero() const {
        const std::size_t inInteger = integer_.find_first_not_of('0');
        if (inInteger != std::string_view::npos) return inInteger;
        const std::size_t inFraction = fraction_.find_first_not_of('0');
        return inFraction != std::string_view::npos ? integer_.size() + inFraction : size();
    }

    // Place of the last non-zero digit; there must be one.
    std::size_t lastNonZero() const {
        const std::size_t inFraction = fraction_.find_last_not_of('0');
        if (inFraction != std::string_view::npos) return integer_.size() + inFraction;
        return integer_.find_last_not_of('0');
    }

    void appendTo(std::string& out, std::size_t from, std::size_t count) const {
        const std::size_t end = from + count;
        if (from < integer_.size()) {
            out.append(integer_.substr(from, std::min(end, integer_.size()) - from));
        }
        if (end > integer_.size()) {
            const std::size_t start = std::max(from, integer_.size()) - integer_.size();
            out.append(fraction_.substr(start, end - integer_.size() - start));
        }
    }

  private:
    std::string_view integer_;
    std::string_view fraction_;
};

// The exact decimal value 0.<count digits from first> × 10^exponent rounded to the extended
// format.
Extended roundDecimal(const DigitRun& digits, std::size_t first, std::size_t count,
                      std::int64_t exponent) {
    std::string canonical;
    const bool truncated = count > kMaxSignificantDigits;
    if (truncated) count = kMaxSignificantDigits;
    canonical.reserve(count + 1);
    digits.appendTo(canonical, first, count);
    if (truncated) canonical += '1';
    const auto power = exponent - static_cast<std::int64_t>(canonical.size());
    return Extended::fromBits(roundDecimalToExtended(canonical, power));
}

Extended negated(Extended value) {
    ExtendedBits bits = value.bits();
    bits.signExponent ^= 0x8000;
    return Extended::fromBits(bits);
}

}  // namespace

char decimalSeparator() noexcept {
    return gDecimalSeparator;
}

void setDecimalSeparator(char separator) noexcept {
    gDecimalSeparator = isUsableSeparator(separator) ? separator : '.';
}

bool isUsableSeparator(char c) noexcept {
    const auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code >= 0x7f) return false;
    return !isDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

char separatorFromSymbol(std::string_view symbol) noexcept {
    return symbol.size() == 1 && isUsableSeparator(symbol[0]) ? symbol[0] : '.';
}

char separatorFromEnvironment() noexcept {
    // The numeric category's locale name as POSIX resolves it; the other categories' names do
    // not matter, and a broken one must not take the separator with it.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != '\0') break;
        name = nullptr;
    }
    if (name == nullptr) return '.';
    try {
        const std::locale locale(std::locale::classic(), name, std::locale::numeric);
        const char point = std::use_facet<std::numpunct<char>>(locale).decimal_point();
        return separatorFromSymbol(std::string_view(&point, 1));
    } catch (const std::exception&) {
        return '.';  // a locale the library does not know
    }
}

ParseResult parseNumber(std::string_view text, char separator) noexcept {
    const ParseResult malformed{ParseStatus::malformed, Extended(0.0)};
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == kBlank)
        ++i;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const std::size_t integerBegin = i;
    while (i < end && isDigit(text[i]))
        ++i;
    const std::size_t integerEnd = i;

    bool hasSeparator = false;
    std::size_t fractionBegin = i;
    std::size_t fractionEnd = i;
    if (i < end && text[i] == separator) {
        hasSeparator = true;
        fractionBegin = ++i;
        while (i < end && isDigit(text[i]))
            ++i;
        fractionEnd = i;
    }
    if (integerEnd == integerBegin && !hasSeparator) return malformed;

    int exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        while (i < end && isDigit(text[i]) && exponent < kExponentDigitBound) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (i < end && text[i] == kBlank)
        ++i;
    if (i != end) return malformed;

    // The significant digits run from the first to the last non-zero digit of integer and
    // fraction together; the separator only moves the decimal exponent.
    const DigitRun digits(text.substr(integerBegin, integerEnd - integerBegin),
                          text.substr(fractionBegin, fractionEnd - fractionBegin));
    const std::size_t first = digits.firstNonZero();
    if (first == digits.size()) return {ParseStatus::ok, Extended(negative ? -0.0 : 0.0)};
    const std::size_t count = digits.lastNonZero() - first + 1;
    const std::int64_t decimalExponent = static_cast<std::int64_t>(integerEnd - integerBegin) -
                                         static_cast<std::int64_t>(first) + exponent;

    const ParseResult outOfRange{ParseStatus::outOfRange, Extended(0.0)};
    Extended magnitude(0.0);
    const std::int64_t power = decimalExponent - static_cast<std::int64_t>(count);
    if (count <= kFastPathDigits && power >= -kFastPathMaxPower && power <= kFastPathMaxPower) {
        std::uint64_t integer = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            integer = integer * 10 + static_cast<unsigned>(digits[i] - '0');
        }
        magnitude = Extended::fromDecimal(integer, static_cast<int>(power));
    } else if (decimalExponent > kMaxDecimalExponent) {
        return outOfRange;
    } else if (decimalExponent >= kMinDecimalExponent) {
        magnitude = roundDecimal(digits, first, count, decimalExponent);
    }
    if (magnitude.isInf()) return outOfRange;
    return {ParseStatus::ok, negative ? negated(magnitude) : magnitude};
}

Extended StrToFloat(std::string_view text) {
    const ParseResult result = parseNumber(text, gDecimalSeparator);
    if (result.status != ParseStatus::ok) throw EConvertError::notAFloat(std::string(text));
    return result.value;
}

namespace {

constexpr int kRoundingDigits = 18;  // the exact value is first rounded to this many digits
constexpr int kShownDigits = 15;     // and these are shown

// Scientific form is used outside this range of decimal exponents (value = 0.ddd × 10^e).
constexpr int kMaxFixedExponent = 15;
constexpr int kMinFixedExponent = -3;

}  // namespace

std::string FloatToStr(double value) {
    return FloatToStr(Extended(value));
}

std::string FloatToStr(Extended value) {
    if (value.isNaN()) return "NAN";
    if (value.isInf()) return value.isNegative() ? "-INF" : "INF";
    if (value.isZero()) return "0";

    // 18 digits rounded to nearest, ties to even.
    char digits[kRoundingDigits];
    int exponent = 0;
    value.eighteenDigits(digits, exponent);

    // Round the 18 digits to 15, half up.
    int count = kShownDigits;
    if (digits[kShownDigits] >= '5') {
        int k = kShownDigits - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            count = 1;
            ++exponent;
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    std::string text;
    text.reserve(32);
    if (value.isNegative()) text += '-';
    const char separator = gDecimalSeparator;
    if (exponent > kMaxFixedExponent || exponent < kMinFixedExponent) {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    } else if (exponent >= 1) {
        const int integerDigits = exponent;
        text.append(digits, static_cast<std::size_t>(std::min(count, integerDigits)));
        if (count < integerDigits)
            text.append(static_cast<std::size_t>(integerDigits - count), '0');
        if (count > integerDigits) {
            text += separator;
            text.append(digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text.append(digits, static_cast<std::size_t>(count));
    }
    return text;
}

}  // namespace quenvar
