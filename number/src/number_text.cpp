#include "quenvar/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "digit_pairs.h"
#include "quenvar/errors.h"
#include "wide_integer.h"

namespace quenvar {

namespace {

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

    // The value of count digits from first, which fit 64 bits.
    std::uint64_t integer(std::size_t first, std::size_t count) const {
        std::uint64_t value = 0;
        const std::size_t end = first + count;
        for (std::size_t i = first; i < std::min(end, integer_.size()); ++i)
            value = value * 10 + static_cast<unsigned>(integer_[i] - '0');
        for (std::size_t i = std::max(first, integer_.size()); i < end; ++i)
            value = value * 10 + static_cast<unsigned>(fraction_[i - integer_.size()] - '0');
        return value;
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

}  // namespace

bool isUsableSeparator(char c) noexcept {
    const auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code >= 0x7f) return false;
    return !isDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

char separatorFromSymbol(std::string_view symbol) noexcept {
    return symbol.size() == 1 && isUsableSeparator(symbol[0]) ? symbol[0] : '.';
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

// integer × 10^power with its sign, for integer below 2^64 and |power| ≤ kFastPathMaxPower:
// both factors are exact in the format, so the one operation rounds the decimal value once.
ParseResult exactDecimal(std::uint64_t integer, int power, bool negative) {
    const Extended magnitude = Extended::fromDecimal(integer, power);
    return {ParseStatus::ok, negative ? -magnitude : magnitude};
}

// The value of count significant digits from first (a non-zero digit), as 0.ddd × 10^exponent,
// rounded once to the extended format. Reading a text and writing one both come here, so a value
// kept from writing is the value that reading its text gives.
ParseResult valueOfDigits(const DigitRun& digits, std::size_t first, std::size_t count,
                          std::int64_t decimalExponent, bool negative) {
    const ParseResult outOfRange{ParseStatus::outOfRange, Extended(0.0)};
    Extended magnitude(0.0);
    const std::int64_t power = decimalExponent - static_cast<std::int64_t>(count);
    if (count <= kFastPathDigits && power >= -kFastPathMaxPower && power <= kFastPathMaxPower) {
        // Below 10^46: never beyond the format.
        return exactDecimal(digits.integer(first, count), static_cast<int>(power), negative);
    } else if (decimalExponent > kMaxDecimalExponent) {
        return outOfRange;
    } else if (decimalExponent >= kMinDecimalExponent) {
        magnitude = roundDecimal(digits, first, count, decimalExponent);
    }
    if (magnitude.isInf()) return outOfRange;
    return {ParseStatus::ok, negative ? -magnitude : magnitude};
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
    return valueOfDigits(digits, first, count, decimalExponent, parts.negative);
}

// The commonest texts, a sign, digits and a fraction and nothing else, in one pass: at most 19
// digits make an exact integer and at most 27 after the separator an exact power of ten, so one
// operation rounds the value, as the general way does. None for any other text.
std::optional<ParseResult> plainNumber(std::string_view text, char separator) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t integer = 0;
    int digits = 0;
    int fractionDigits = -1;  // -1 until the separator
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            integer = integer * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            if (fractionDigits >= 0) ++fractionDigits;
        } else if (c == separator && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > kFastPathDigits || fractionDigits > kFastPathMaxPower)
        return std::nullopt;
    if (integer == 0) return ParseResult{ParseStatus::ok, Extended(negative ? -0.0 : 0.0)};
    return exactDecimal(integer, -std::max(fractionDigits, 0), negative);
}

}  // namespace

ParseResult parseNumber(std::string_view text, char separator) noexcept {
    if (const std::optional<ParseResult> plain = plainNumber(text, separator)) return *plain;
    const std::optional<NumberParts> parts = scanNumber(text, separator);
    if (!parts) return {ParseStatus::malformed, Extended(0.0)};
    return roundedValue(*parts);
}

Extended StrToFloat(std::string_view text, char separator) {
    const ParseResult result = parseNumber(text, separator);
    if (result.status != ParseStatus::ok) throw EConvertError::notAFloat(std::string(text));
    return result.value;
}

namespace {

constexpr int kRoundingDigits = 18;  // the exact value is first rounded to this many digits
constexpr int kShownDigits = 15;     // and these are shown

// Scientific form is used outside this range of decimal exponents (value = 0.ddd × 10^e).
constexpr int kMaxFixedExponent = 15;
constexpr int kMinFixedExponent = -3;

// The digits that a finite non-zero value shows: up to 15, without trailing zeros, the first
// non-zero, and the decimal exponent of 0.ddd × 10^exponent.
struct ShownDigits {
    char digits[kRoundingDigits];
    int count;
    int exponent;
    // The same digits as an integer, of integerDigits digits: the 15 rounded ones, trailing
    // zeros and all, where they are worked out on integers; else the count shown ones.
    std::uint64_t integer;
    int integerDigits;
};

// 10^k as a wide integer, and its bit length, for k up to 38.
constexpr int kMaxWidePower = 38;
constexpr auto kWidePowersOfTen = [] {
    std::array<detail::Wide, kMaxWidePower + 1> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * detail::Wide(10);
    return powers;
}();
constexpr auto kWidePowerBits = [] {
    std::array<int, kMaxWidePower + 1> bits{};
    for (std::size_t k = 0; k < bits.size(); ++k) {
        for (detail::Wide power = kWidePowersOfTen[k]; power > detail::Wide(0); power = power >> 1)
            ++bits[k];
    }
    return bits;
}();

constexpr std::uint64_t kTenTo8 = 100'000'000;
constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// floor(x × log10 2) for |x| below 1650.
constexpr int floorLog10Pow2(int x) {
    return (x * 78913) >> 18;
}

using detail::kDigitPairs;

// Eight decimal digits of a value below 10^8, two at a time: the divisions of the two halves do
// not wait for each other.
void putEightDigits(std::uint32_t value, char* out) {
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
}

// Rounds 15 digits, half up, from an 18-digit integer, and sets them out.
void setOutEighteenDigits(std::uint64_t digits18, int exponent, ShownDigits& shown) {
    std::uint64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500 && ++digits15 == kTenTo15) {
        digits15 /= 10;
        ++exponent;
    }
    char sixteen[16];
    putEightDigits(static_cast<std::uint32_t>(digits15 / kTenTo8), sixteen);
    putEightDigits(static_cast<std::uint32_t>(digits15 % kTenTo8), sixteen + 8);
    std::memcpy(shown.digits, sixteen + 1, kShownDigits);
    shown.integer = digits15;
    shown.integerDigits = kShownDigits;
    shown.count = kShownDigits;
    while (shown.count > 1 && shown.digits[shown.count - 1] == '0')
        --shown.count;
    shown.exponent = exponent;
}

// The shown digits worked out on integers: the value is M × 2^e, and M × 10^k, for the k that
// puts 18 or 19 digits before the point, is exact in 128 bits for every double from about 1e-5
// to 1e18, which is where the designs' results lie. Rounding the exact product gives the digits
// of the general way below, several times faster. False for other values.
bool shownDigitsOnIntegers(ExtendedBits bits, ShownDigits& shown) {
    using detail::Wide;
    if (bits.biasedExponent() == 0 || !bits.isFinite() || bits.significand == 0) return false;
    const int zeros = std::countr_zero(bits.significand);
    const std::uint64_t m = bits.significand >> zeros;
    const int e = bits.biasedExponent() - ExtendedBits::kBias - 63 + zeros;
    const int mBits = std::bit_width(m);
    // The value lies in [2^(b-1), 2^b), so v × 10^k lies in [10^17, 2 × 10^18).
    const int b = mBits + e;
    if (b < -1600 || b > 1600 || e < -127) return false;
    const int k = 17 - floorLog10Pow2(b - 1);
    if (k < 0 || k > kMaxWidePower || mBits + kWidePowerBits[k] + std::max(e, 0) > 128)
        return false;

    Wide product = Wide(m) * kWidePowersOfTen[k];
    Wide fraction = 0;  // the part below the point, in units of 2^e
    Wide half = 0;
    if (e >= 0) {
        product = product << e;
    } else {
        fraction = product & ((Wide(1) << -e) - Wide(1));
        half = Wide(1) << (-e - 1);
        product = product >> -e;
    }
    const auto integer = static_cast<std::uint64_t>(product);

    // 18 digits of the exact value, rounded to nearest with ties to even.
    std::uint64_t digits18 = integer;
    int exponent = 18 - k;
    bool up = false;
    if (integer >= kTenTo18) {
        digits18 = integer / 10;
        const std::uint64_t dropped = integer % 10;
        up = dropped > 5 || (dropped == 5 && (fraction != Wide(0) || (digits18 & 1) != 0));
        ++exponent;
    } else if (e < 0) {
        up = fraction > half || (fraction == half && (digits18 & 1) != 0);
    }
    if (up && ++digits18 == kTenTo18) {
        digits18 = kTenTo17;
        ++exponent;
    }
    setOutEighteenDigits(digits18, exponent, shown);
    return true;
}

void setOutShownDigits(ExtendedBits bits, ShownDigits& shown) noexcept {
    if (shownDigitsOnIntegers(bits, shown)) return;
    const Extended value = Extended::fromBits(bits);

    // 18 digits rounded to nearest, ties to even.
    value.eighteenDigits(shown.digits, shown.exponent);
    char* const digits = shown.digits;

    // Round the 18 digits to 15, half up.
    shown.count = kShownDigits;
    if (digits[kShownDigits] >= '5') {
        int k = kShownDigits - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            shown.count = 1;
            ++shown.exponent;
        }
    }
    while (shown.count > 1 && digits[shown.count - 1] == '0')
        --shown.count;
    shown.integer = 0;
    for (int i = 0; i < shown.count; ++i)
        shown.integer = shown.integer * 10 + static_cast<unsigned>(digits[i] - '0');
    shown.integerDigits = shown.count;
}

// Appends to a buffer that is known to be long enough.
class TextWriter {
  public:
    explicit TextWriter(char* out) : begin_(out), next_(out) {}
    void put(char c) { *next_++ = c; }
    void put(const char* from, int count) {
        std::copy(from, from + count, next_);
        next_ += count;
    }
    void zeros(int count) { next_ = std::fill_n(next_, count, '0'); }
    void number(int value) { next_ = std::to_chars(next_, begin_ + kMaxNumberTextSize, value).ptr; }
    std::size_t size() const { return static_cast<std::size_t>(next_ - begin_); }

  private:
    char* begin_;
    char* next_;
};

// Scientific form outside the fixed range, else the digits around the separator, padded with
// zeros on the side where the exponent takes them beyond the digits.
void layOut(const ShownDigits& shown, char separator, TextWriter& text) {
    const char* const digits = shown.digits;
    const int count = shown.count;
    const int exponent = shown.exponent;
    if (exponent > kMaxFixedExponent || exponent < kMinFixedExponent) {
        text.put(digits[0]);
        if (count > 1) {
            text.put(separator);
            text.put(digits + 1, count - 1);
        }
        text.put('E');
        text.number(exponent - 1);
    } else if (exponent >= 1) {
        text.put(digits, std::min(count, exponent));
        if (count < exponent) text.zeros(exponent - count);
        if (count > exponent) {
            text.put(separator);
            text.put(digits + exponent, count - exponent);
        }
    } else {
        text.put('0');
        text.put(separator);
        text.zeros(-exponent);
        text.put(digits, count);
    }
}

std::size_t copied(std::string_view text, char* out) {
    std::copy(text.begin(), text.end(), out);
    return text.size();
}

// Writes the text of a value into out and returns its length; with readBack, also what reading
// the text gives.
// The shown digits as what reading them back needs.
ReadBack readBackOf(const ShownDigits& shown, bool negative) {
    return {ParseStatus::ok, negative, shown.integerDigits, shown.exponent, shown.integer};
}

std::size_t writeText(ExtendedBits bits, char separator, char* out, ReadBack* readBack) {
    if (!bits.isFinite()) {
        if (readBack != nullptr) *readBack = ReadBack{ParseStatus::malformed, false, 0, 0, 0};
        if (bits.isNaN()) return copied("NAN", out);
        return copied(bits.negative() ? "-INF" : "INF", out);
    }
    if (bits.isZero()) {
        if (readBack != nullptr) *readBack = ReadBack{ParseStatus::ok, false, 0, 0, 0};
        return copied("0", out);
    }
    ShownDigits shown;
    setOutShownDigits(bits, shown);
    TextWriter text(out);
    if (bits.negative()) text.put('-');
    layOut(shown, separator, text);
    if (readBack != nullptr) *readBack = readBackOf(shown, bits.negative());
    return text.size();
}

// The bits of a double's extended value, by integer operations: a double that the calculation
// has just rounded to need not go through the floating-point unit again.
ExtendedBits widenedBits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto exponent = static_cast<int>(bits >> 52 & 0x7FF);
    if (exponent == 0 || exponent == 0x7FF) return Extended(value).bits();  // rare: no fast path
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    return {static_cast<std::uint16_t>(sign | (exponent - 1023 + ExtendedBits::kBias)),
            ExtendedBits::kIntegerBit | (bits << 11)};
}

}  // namespace

std::size_t FloatToStr(Extended value, char separator, NumberTextBuffer out) noexcept {
    return writeText(value.bits(), separator, out.data(), nullptr);
}

std::size_t FloatToStr(double value, char separator, NumberTextBuffer out) noexcept {
    return writeText(widenedBits(value), separator, out.data(), nullptr);
}

std::string FloatToStr(Extended value, char separator) {
    char text[kMaxNumberTextSize];
    return std::string(text, FloatToStr(value, separator, text));
}

std::string FloatToStr(double value, char separator) {
    char text[kMaxNumberTextSize];
    return std::string(text, FloatToStr(value, separator, text));
}

ParseResult ReadBack::value() const noexcept {
    if (status != ParseStatus::ok) return {status, Extended(0.0)};
    if (count == 0) return {ParseStatus::ok, Extended(0.0)};  // "0"
    // The fast path of reading where it applies: trailing zeros change neither the decimal value
    // nor its one rounding, and without them it applies to more values.
    std::uint64_t significant = digits;
    int power = exponent - count;
    while (power < -kFastPathMaxPower && significant % 10 == 0) {
        significant /= 10;
        ++power;
    }
    if (power >= -kFastPathMaxPower && power <= kFastPathMaxPower) {
        return exactDecimal(significant, power, negative);
    }
    // Else the digits as reading takes them.
    const int shown = exponent - power;
    char text[kShownDigits];
    for (int i = shown - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + significant % 10);
        significant /= 10;
    }
    const auto size = static_cast<std::size_t>(shown);
    return valueOfDigits(DigitRun(std::string_view(text, size), {}), 0, size, exponent, negative);
}

WrittenNumber writeNumber(Extended value, char separator, NumberTextBuffer out) noexcept {
    WrittenNumber written{};
    written.size = writeText(value.bits(), separator, out.data(), &written.readBack);
    return written;
}

WrittenNumber writeNumber(double value, char separator, NumberTextBuffer out) noexcept {
    WrittenNumber written{};
    written.size = writeText(widenedBits(value), separator, out.data(), &written.readBack);
    return written;
}

}  // namespace quenvar
