#include "quenvar/number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <optional>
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

namespace {

// A number text taken apart by the grammar: sign, the digits before and after the separator and
// the exponent (bounded; see kExponentDigitBound).
struct NumberParts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    int exponent = 0;
};

// Reads the text from its place i: each step takes what it can and moves i past it.
class NumberScanner {
  public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (i_ < text_.size() && text_[i_] == kBlank)
            ++i_;
    }
    bool take(char c) {
        if (i_ == text_.size() || text_[i_] != c) return false;
        ++i_;
        return true;
    }
    // A sign, if there is one; true for "-".
    bool takeNegativeSign() { return !take('+') && take('-'); }
    std::string_view takeDigits() {
        const std::size_t begin = i_;
        while (i_ < text_.size() && isDigit(text_[i_]))
            ++i_;
        return text_.substr(begin, i_ - begin);
    }
    // "e" or "E", a sign and digits, taken only while the value is below kExponentDigitBound.
    int takeExponent() {
        if (!take('e') && !take('E')) return 0;
        const bool negative = takeNegativeSign();
        int exponent = 0;
        while (i_ < text_.size() && isDigit(text_[i_]) && exponent < kExponentDigitBound)
            exponent = exponent * 10 + (text_[i_++] - '0');
        return negative ? -exponent : exponent;
    }
    bool atEnd() const { return i_ == text_.size(); }

  private:
    std::string_view text_;
    std::size_t i_ = 0;
};

// Blanks, a sign, digits, the separator and digits (at least one digit or the separator), an
// exponent, blanks: nothing else.
std::optional<NumberParts> scanNumber(std::string_view text, char separator) {
    NumberScanner scanner(text);
    NumberParts parts;
    scanner.skipBlanks();
    parts.negative = scanner.takeNegativeSign();
    parts.integer = scanner.takeDigits();
    const bool hasSeparator = scanner.take(separator);
    if (hasSeparator) parts.fraction = scanner.takeDigits();
    if (parts.integer.empty() && !hasSeparator) return std::nullopt;
    parts.exponent = scanner.takeExponent();
    scanner.skipBlanks();
    if (!scanner.atEnd()) return std::nullopt;
    return parts;
}

// The value of the parts, rounded once to the extended format.
ParseResult roundedValue(const NumberParts& parts) {
    // The significant digits run from the first to the last non-zero digit of integer and
    // fraction together; the separator only moves the decimal exponent.
    const DigitRun digits(parts.integer, parts.fraction);
    const std::size_t first = digits.firstNonZero();
    if (first == digits.size()) return {ParseStatus::ok, Extended(parts.negative ? -0.0 : 0.0)};
    const std::size_t count = digits.lastNonZero() - first + 1;
    const std::int64_t decimalExponent = static_cast<std::int64_t>(parts.integer.size()) -
                                         static_cast<std::int64_t>(first) + parts.exponent;

    const ParseResult outOfRange{ParseStatus::outOfRange, Extended(0.0)};
    Extended magnitude(0.0);
    const std::int64_t power = decimalExponent - static_cast<std::int64_t>(count);
    if (count <= kFastPathDigits && power >= -kFastPathMaxPower && power <= kFastPathMaxPower) {
        std::uint64_t integer = 0;
        for (std::size_t i = first; i < first + count; ++i)
            integer = integer * 10 + static_cast<unsigned>(digits[i] - '0');
        magnitude = Extended::fromDecimal(integer, static_cast<int>(power));
    } else if (decimalExponent > kMaxDecimalExponent) {
        return outOfRange;
    } else if (decimalExponent >= kMinDecimalExponent) {
        magnitude = roundDecimal(digits, first, count, decimalExponent);
    }
    if (magnitude.isInf()) return outOfRange;
    return {ParseStatus::ok, parts.negative ? negated(magnitude) : magnitude};
}

}  // namespace

ParseResult parseNumber(std::string_view text, char separator) noexcept {
    const std::optional<NumberParts> parts = scanNumber(text, separator);
    if (!parts) return {ParseStatus::malformed, Extended(0.0)};
    return roundedValue(*parts);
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
