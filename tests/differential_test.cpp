// The core against the exact oracle, on seeded generated cases: text for text and bit for bit.
//
// QUENVAR_ORACLE_CASES sets how many cases all suites compare together (default 120000, a few
// seconds); QUENVAR_ORACLE_SEED changes the generated cases. The same seed gives the same cases,
// and a larger count runs the smaller one's cases first, so a mismatch reported with its case
// number can be repeated with a count just above it.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core_bits.h"
#include "oracle.h"
#include "quenvar/commands.h"
#include "quenvar/errors.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"
#include "test_support.h"

namespace quenvar {
namespace {

using oracle::describe;
using oracle::Extended80;
using Random = std::mt19937_64;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::strtoull(value, nullptr, 10);
}

std::uint64_t totalCases() {
    return environmentNumber("QUENVAR_ORACLE_CASES", 120000);
}
std::uint64_t baseSeed() {
    return environmentNumber("QUENVAR_ORACLE_SEED", 20241214);
}

// Each suite takes its share of the cases and a seed of its own.
std::uint64_t casesFor(double share) {
    return static_cast<std::uint64_t>(static_cast<double>(totalCases()) * share);
}

Random randomFor(std::uint64_t suite) {
    return Random(baseSeed() * 1000003 + suite);
}

std::uint64_t below(Random& random, std::uint64_t bound) {
    return random() % bound;
}
std::int64_t between(Random& random, std::int64_t low, std::int64_t high) {
    return low +
           static_cast<std::int64_t>(below(random, static_cast<std::uint64_t>(high - low + 1)));
}
bool chance(Random& random, double p) {
    return std::uniform_real_distribution<double>(0, 1)(random) < p;
}
template <typename T>
const T& pick(Random& random, const std::vector<T>& items) {
    return items[below(random, items.size())];
}

// The extended value m × 2^-k, for m > 0 and a result in the normal range.
Extended80 scaledInteger(std::uint64_t m, int k) {
    const int shift = std::countl_zero(m);
    return {static_cast<std::uint16_t>(16383 + 63 - shift - k), m << shift};
}

std::string hex(std::uint64_t bits) {
    std::ostringstream out;
    out << std::hex << std::uppercase << bits;
    return out.str();
}

// Shows a text with its unprintable bytes escaped.
std::string shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code >= 0x7f || c == '"' || c == '\\') {
            out += "\\x" + hex(code);
        } else {
            out += c;
        }
    }
    if (out.size() > 300) out = out.substr(0, 150) + "..." + out.substr(out.size() - 150);
    return out + "\"";
}

// Counts the comparisons of a suite, reports the first few mismatches in full, and shows what
// kinds of case the generators produced.
class Tally {
  public:
    explicit Tally(std::string suite) : suite_(std::move(suite)) {}
    ~Tally() {
        std::cout << "[ oracle ] " << suite_ << ": " << compared_ << " cases compared, "
                  << mismatches_ << " mismatches\n";
        for (const auto& [kind, count] : kinds_)
            std::cout << "[ oracle ]     " << kind << ": " << count << "\n";
        EXPECT_EQ(mismatches_, 0u) << suite_;
    }
    void compare(bool agree, const std::function<std::string()>& details) {
        ++compared_;
        if (agree) return;
        if (++mismatches_ <= 20) ADD_FAILURE() << suite_ << ": " << details();
    }
    void kind(const std::string& name) { ++kinds_[name]; }

  private:
    std::string suite_;
    std::uint64_t compared_ = 0;
    std::uint64_t mismatches_ = 0;
    std::map<std::string, std::uint64_t> kinds_;
};

char randomSeparator(Random& random) {
    return chance(random, 0.25) ? ',' : '.';
}

// ---------------------------------------------------------------------------------------------
// Values.

std::uint64_t doubleBits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The double nearest a decimal text by the oracle (through the extended format, which is near
// enough for placing cases around a boundary).
std::uint64_t doubleNear(const std::string& text) {
    const auto value = oracle::strToFloat(text, '.');
    if (!value) return doubleBits(0);
    return oracle::roundToDouble(*value).value_or(0x7FEFFFFFFFFFFFFFULL);
}

// Moves a double some units in the last place, staying within the same sign.
std::uint64_t stepUlps(std::uint64_t bits, std::int64_t ulps) {
    const std::uint64_t sign = bits & (1ULL << 63);
    const auto magnitude = static_cast<std::int64_t>(bits & ~(1ULL << 63));
    const std::int64_t moved = std::clamp<std::int64_t>(magnitude + ulps, 0, 0x7FF0000000000000LL);
    return sign | static_cast<std::uint64_t>(moved);
}

std::string randomDigits(Random& random, std::size_t count, bool leadingNonZero) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        const char low = (i == 0 && leadingNonZero) ? '1' : '0';
        digits += static_cast<char>(low + below(random, static_cast<std::uint64_t>('9' - low + 1)));
    }
    return digits;
}

// Doubles across the whole range, crowded around the places where writing them is delicate.
std::uint64_t generateDouble(Random& random) {
    std::uint64_t bits = 0;
    switch (below(random, 9)) {
        case 0:  // any bit pattern: NaNs, infinities, zeros and everything between
            bits = random();
            break;
        case 1:  // subnormals, some with few significant bits
            bits = (random() & ((1ULL << 52) - 1)) >> below(random, 52);
            break;
        case 2: {  // powers of ten and their neighbours
            bits = doubleNear("1e" + std::to_string(between(random, -325, 309)));
            bits = stepUlps(bits, between(random, -3, 3));
            break;
        }
        case 3: {  // 18-digit forms ending in 500 (or just beside it)
            const std::string digits =
                randomDigits(random, 15, true) + pick<std::string>(random, {"500", "499", "501"});
            bits = doubleNear("0." + digits + "e" + std::to_string(between(random, -322, 308)));
            // Prefer a neighbour whose 18-digit form does end in 500: its 15 digits round up
            // although its exact digits 16 to 19 may be 4, 9, 9, x.
            std::uint64_t chosen = stepUlps(bits, between(random, -2, 2));
            for (std::int64_t ulps = -3; ulps <= 3; ++ulps) {
                const std::uint64_t candidate = stepUlps(bits, ulps);
                const std::string eighteen = oracle::eighteenDigits(oracle::widen(candidate));
                if (eighteen.size() == 18 && eighteen.compare(15, 3, "500") == 0)
                    chosen = candidate;
            }
            bits = chosen;
            break;
        }
        case 4: {  // next to the boundaries of the three layouts and of a carry into a new digit
            const std::int64_t e = between(random, -7, 19);
            const std::string mantissa =
                pick<std::string>(random, {"1", "0.9999999999999995", "0.99999999999999949",
                                           "0.999999999999999500000001", "0.9999999999999996",
                                           "0.999999999999999", "0.99999999999999", "0.5"});
            bits = doubleNear(mantissa + "e" + std::to_string(e));
            bits = stepUlps(bits, between(random, -4, 4));
            break;
        }
        case 5:  // log-uniform over the whole range
            bits = static_cast<std::uint64_t>(between(random, 0, 2046)) << 52 |
                   (random() & ((1ULL << 52) - 1));
            break;
        case 6: {  // short decimals, as people type them
            const std::string digits =
                randomDigits(random, static_cast<std::size_t>(between(random, 1, 17)), true);
            bits = doubleNear(digits + "e" + std::to_string(between(random, -25, 25)));
            bits = stepUlps(bits, between(random, -1, 1));
            break;
        }
        case 7: {  // the largest and smallest doubles and the normal/subnormal border
            const std::uint64_t anchor = pick<std::uint64_t>(
                random,
                {0x7FEFFFFFFFFFFFFFULL, 0x0010000000000000ULL, 1ULL, 0x7FE0000000000000ULL});
            bits = stepUlps(anchor, between(random, -8, 8));
            break;
        }
        default: {  // 15-digit values and halfway between two of them
            const std::string digits =
                randomDigits(random, 15, true) + pick<std::string>(random, {"", "5"});
            bits = doubleNear("0." + digits + "e" + std::to_string(between(random, -310, 308)));
            break;
        }
    }
    if (chance(random, 0.3)) bits ^= 1ULL << 63;
    return bits;
}

// Extended values that are not doubles: any finite encoding, subnormals, the range edges, and
// values whose exact digits are a tie at the eighteenth digit.
Extended80 generateExtended(Random& random) {
    Extended80 value;
    switch (below(random, 6)) {
        case 0:
            value.signExponent = static_cast<std::uint16_t>(between(random, 1, 0x7FFE));
            value.significand = random() | (1ULL << 63);
            break;
        case 1:
            value.signExponent = 0;
            value.significand = (random() >> 1) >> below(random, 63);
            break;
        case 2: {  // near the largest finite value and the smallest normal one
            value.signExponent =
                chance(random, 0.5) ? 0x7FFE : static_cast<std::uint16_t>(between(random, 0, 2));
            value.significand =
                chance(random, 0.5) ? ~0ULL - below(random, 16) : (1ULL << 63) + below(random, 16);
            if (value.signExponent == 0) value.significand &= ~(1ULL << 63);
            break;
        }
        case 3: {  // m / 2^k with exactly 19 significant digits ending in 5: a tie at 18 digits
            const int k = static_cast<int>(between(random, 1, 27));
            std::uint64_t power = 1;
            for (int i = 0; i < k; ++i)
                power *= 5;
            // m odd with m * 5^k in [1e18, 1e19)
            constexpr std::uint64_t kLowest = 1000000000000000000ULL;
            constexpr std::uint64_t kHighest = 9999999999999999999ULL;
            const std::uint64_t low = (kLowest + power - 1) / power;
            const std::uint64_t high = kHighest / power;
            std::uint64_t m = low + below(random, high - low + 1);
            m |= 1;
            value = scaledInteger(m, k);
            break;
        }
        case 4: {  // ...499.5 and ...498.5: the tie decides whether 15 digits round up
            const std::uint64_t j = 100000000000000ULL + below(random, 900000000000000ULL);
            const std::uint64_t ending = pick<std::uint64_t>(random, {499, 498, 999, 500, 4});
            value = scaledInteger((j * 1000 + ending) * 2 + 1, 1);
            break;
        }
        default:
            value = oracle::widen(generateDouble(random));
            break;
    }
    if (chance(random, 0.3)) value.signExponent ^= 0x8000;
    return value;
}

// ---------------------------------------------------------------------------------------------
// Texts.

// Writes ±digits × 10^power in the grammar, with an exponent part of the given value.
std::string layOut(const std::string& digits, std::int64_t power, std::int64_t exponent,
                   char separator) {
    const std::int64_t shift = power - exponent;  // digits × 10^shift is the mantissa
    std::string mantissa;
    if (shift >= 0) {
        mantissa = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const auto fraction = static_cast<std::size_t>(-shift);
        if (fraction < digits.size()) {
            mantissa = digits.substr(0, digits.size() - fraction) + separator +
                       digits.substr(digits.size() - fraction);
        } else {
            mantissa =
                std::string("0") + separator + std::string(fraction - digits.size(), '0') + digits;
        }
    }
    return exponent == 0 ? mantissa : mantissa + "e" + std::to_string(exponent);
}

// The exact decimal digits and power of ten of m × 2^e, m = high × 2^64 + low.
std::pair<std::string, std::int64_t> exactDecimal(std::uint64_t high, std::uint64_t low, int e) {
    mpz_t m;
    mpz_init_set_ui(m, high);
    mpz_mul_2exp(m, m, 64);
    mpz_add_ui(m, m, low);
    std::int64_t power = 0;
    if (e >= 0) {
        mpz_mul_2exp(m, m, static_cast<mp_bitcnt_t>(e));
    } else {
        // m / 2^k = m × 5^k / 10^k
        mpz_t five;
        mpz_init(five);
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-e));
        mpz_mul(m, m, five);
        mpz_clear(five);
        power = e;
    }
    std::string digits(mpz_sizeinbase(m, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, m);
    mpz_clear(m);
    digits.resize(digits.find('\0'));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    return {digits, power};
}

// The exact decimal of the point halfway between an extended value and the next one up: the
// texts that test rounding ties, and their neighbours a hair above and below.
std::pair<std::string, std::int64_t> extendedMidpoint(Random& random) {
    int biased;
    std::uint64_t significand;
    switch (below(random, 4)) {
        case 0:  // small: the subnormals and the smallest normals
            biased = static_cast<int>(between(random, 0, 3));
            significand =
                biased == 0 ? random() >> between(random, 1, 63) : random() | (1ULL << 63);
            break;
        case 1:  // the largest values, where the midpoint above the last one overflows
            biased = static_cast<int>(between(random, 0x7FFC, 0x7FFE));
            significand = chance(random, 0.5) ? ~0ULL : random() | (1ULL << 63);
            break;
        default:  // the values a field holds
            biased = static_cast<int>(between(random, 16383 - 1100, 16383 + 1100));
            significand = random() | (1ULL << 63);
            break;
    }
    // midpoint = (2 × significand + 1) × 2^(exponent of the last place − 1)
    const int lastPlace = std::max(biased, 1) - 16383 - 63;
    return exactDecimal(significand >> 63, (significand << 1) | 1, lastPlace - 1);
}

// Decrements a string of decimal digits that does not end in 0.
std::string minusOneInLastPlace(std::string digits) {
    digits.back() = static_cast<char>(digits.back() - 1);
    return digits;
}

std::string generateText(Random& random, char separator) {
    std::string text;
    const auto blanks = [&random] {
        return chance(random, 0.8)
                   ? std::string()
                   : std::string(static_cast<std::size_t>(between(random, 1, 3)), ' ');
    };
    const auto sign = [&random] { return pick<std::string>(random, {"", "", "", "+", "-"}); };
    const auto exponentDigits = [&random](std::int64_t value) {
        std::string digits = std::to_string(std::abs(value));
        if (chance(random, 0.1))
            digits = std::string(static_cast<std::size_t>(between(random, 1, 4)), '0') + digits;
        return std::string(pick<std::string>(random, {"e", "E"})) +
               (value < 0 ? "-" : pick<std::string>(random, {"", "+"})) + digits;
    };

    switch (below(random, 10)) {
        case 0:
        case 1: {  // ordinary: leading and trailing zeros, optional separator and exponent
            std::string integer =
                randomDigits(random, static_cast<std::size_t>(between(random, 0, 20)), false);
            if (chance(random, 0.2))
                integer =
                    std::string(static_cast<std::size_t>(between(random, 1, 5)), '0') + integer;
            std::string mantissa = integer;
            if (integer.empty() || chance(random, 0.7)) {
                std::string fraction =
                    randomDigits(random, static_cast<std::size_t>(between(random, 0, 20)), false);
                if (chance(random, 0.2))
                    fraction += std::string(static_cast<std::size_t>(between(random, 1, 5)), '0');
                mantissa += separator + fraction;
            }
            text = blanks() + sign() + mantissa;
            if (chance(random, 0.4)) {
                const std::int64_t e =
                    chance(random, 0.5) ? between(random, -30, 30) : between(random, -520, 520);
                text += exponentDigits(e);
            }
            text += blanks();
            break;
        }
        case 2: {  // long digit strings
            const auto length = static_cast<std::size_t>(between(random, 20, 400));
            const std::string digits = randomDigits(random, length, chance(random, 0.8));
            const std::int64_t e = between(random, -499, 499);
            text = sign() + layOut(digits,
                                   between(random, -static_cast<std::int64_t>(length) - 40, 40), e,
                                   separator);
            break;
        }
        case 3: {  // exponents near 500, their leftover digits, and the edges of the extended range
            const std::string mantissa =
                randomDigits(random, static_cast<std::size_t>(between(random, 1, 3)), true);
            const std::int64_t e =
                pick<std::int64_t>(random, {499, 500, 501, 509, 599, 4999, 5000, 4932, 4931, 4933,
                                            4950, 4951, 4952, 50, 49, 5});
            std::string exponent = exponentDigits(chance(random, 0.5) ? e : -e);
            if (chance(random, 0.2)) exponent += randomDigits(random, 1, false);
            text = sign() + mantissa + exponent;
            break;
        }
        case 4: {  // magnitudes at the ends of the extended range, written with small exponents
            const bool large = chance(random, 0.5);
            const std::string digits =
                randomDigits(random, static_cast<std::size_t>(between(random, 1, 25)), true);
            const std::int64_t magnitude =
                large ? between(random, 4928, 4936) : between(random, -4956, -4945);
            const std::int64_t power = magnitude - static_cast<std::int64_t>(digits.size());
            const std::int64_t e = large ? between(random, 0, 499) : -between(random, 0, 499);
            text = sign() + layOut(digits, power, e, separator);
            break;
        }
        case 5: {  // exact midpoints between extended values, and a hair above or below
            auto [digits, power] = extendedMidpoint(random);
            switch (below(random, 3)) {
                case 0:
                    break;
                case 1: {  // above: a non-zero digit far beyond the last one
                    // Far enough out, the deciding digit lies beyond the first 12000.
                    const std::int64_t zeros =
                        chance(random, 0.7) ? between(random, 0, 30) : between(random, 300, 1200);
                    digits += std::string(static_cast<std::size_t>(zeros), '0') + "1";
                    power -= zeros + 1;
                    break;
                }
                default:  // below
                    if (digits.back() != '0') digits = minusOneInLastPlace(digits);
                    break;
            }
            const std::int64_t magnitude = power + static_cast<std::int64_t>(digits.size());
            const std::int64_t e =
                std::clamp<std::int64_t>(magnitude + between(random, -20, 20), -499, 499);
            text = sign() + layOut(digits, power, e, separator);
            break;
        }
        case 6: {  // what FloatToStr writes, read back
            text = oracle::floatToStr(oracle::widen(generateDouble(random)), separator);
            break;
        }
        case 7: {  // short texts out of the grammar's own characters, most of them no number
            static const std::string alphabet = "0123456789012345+-eE .,";
            const auto length = static_cast<std::size_t>(between(random, 0, 8));
            for (std::size_t i = 0; i < length; ++i)
                text += alphabet[below(random, alphabet.size())];
            break;
        }
        default: {  // a number with one mutation: a character inserted, replaced or removed
            text = oracle::floatToStr(oracle::widen(generateDouble(random)), separator);
            static const std::vector<std::string> insertions{" ",    "\t",
                                                             "+",    "-",
                                                             ".",    ",",
                                                             "e",    "E",
                                                             "x",    "0",
                                                             "5",    std::string(1, '\0'),
                                                             "\xff", "\xef\xbd\x85",
                                                             "\n"};
            const std::size_t at = below(random, text.size() + 1);
            switch (below(random, 3)) {
                case 0:
                    text.insert(at, pick(random, insertions));
                    break;
                case 1:
                    if (at < text.size()) text.replace(at, 1, pick(random, insertions));
                    break;
                default:
                    if (at < text.size()) text.erase(at, 1);
                    break;
            }
            break;
        }
    }
    if (chance(random, 0.03)) {
        // Texts written for the other separator.
        for (char& c : text) {
            if (c == '.' || c == ',') c = c == '.' ? ',' : '.';
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// The suites.

// The kind of a value as its text shows it, for the summary of what a suite covered.
std::string layoutOf(const std::string& text, char separator) {
    if (text == "NAN" || text == "INF" || text == "-INF") return "not finite";
    if (text == "0") return "zero";
    if (text.find('E') != std::string::npos) return "scientific form";
    const std::size_t digit = text[0] == '-' ? 1 : 0;
    if (text.compare(digit, 2, std::string("0") + separator) == 0) return "form 0.000ddd";
    return "fixed form";
}

void noteValue(Tally& tally, const Extended80& value, const std::string& text, char separator) {
    tally.kind(layoutOf(text, separator));
    const std::string digits = oracle::eighteenDigits(value);
    if (digits.size() == 18 && digits.compare(15, 3, "500") == 0)
        tally.kind("18-digit form ends in 500");
    if ((value.signExponent & 0x7FFF) == 0 && value.significand != 0) tally.kind("subnormal");
}

std::string failureKind(int step, const std::string& message) {
    if (step == 0) return "ran to the end";
    std::string kind = message;
    if (message.ends_with("is not a valid floating point value")) kind = "not a number";
    return "ended at step " + std::to_string(step) + ": " + kind;
}

TEST(Oracle, WritesEveryDoubleAsTheOracleDoes) {
    Random random = randomFor(1);
    Tally written("FloatToStr of doubles");
    Tally readBack("StrToFloat of written texts");
    const std::uint64_t cases = casesFor(0.30);
    for (std::uint64_t i = 0; i < cases; ++i) {
        const std::uint64_t bits = generateDouble(random);
        const char separator = randomSeparator(random);
        const std::string core = FloatToStr(std::bit_cast<double>(bits), separator);
        const std::string expected = oracle::floatToStr(oracle::widen(bits), separator);
        written.compare(core == expected, [&] {
            return "case " + std::to_string(i) + ": double " + hex(bits) + " separator '" +
                   separator + "': core " + shown(core) + ", oracle " + shown(expected);
        });
        const Extended80 widened = oracle::widen(bits);
        noteValue(written, widened, expected, separator);
        if ((bits & 0x7FFFFFFFFFFFFFFFULL) != 0 && (bits >> 52 & 0x7FF) == 0)
            written.kind("subnormal double");
        if (expected == "NAN" || expected == "INF" || expected == "-INF") continue;
        // Every text written for a finite value reads back.
        const auto value = oracle::strToFloat(expected, separator);
        bool agree = value.has_value();
        std::string coreValue = "EConvertError";
        try {
            const Extended80 read = oracle::bitsOf(StrToFloat(expected, separator));
            coreValue = describe(read);
            agree = agree && read == *value;
        } catch (const EConvertError&) {
            agree = false;
        }
        readBack.compare(agree, [&] {
            return "case " + std::to_string(i) + ": text " + shown(expected) + ": core " +
                   coreValue + ", oracle " + (value ? describe(*value) : std::string("no number"));
        });
    }
}

TEST(Oracle, WritesExtendedValuesAsTheOracleDoes) {
    Random random = randomFor(2);
    Tally tally("FloatToStr of extended values");
    const std::uint64_t cases = casesFor(0.10);
    for (std::uint64_t i = 0; i < cases; ++i) {
        const Extended80 value = generateExtended(random);
        const char separator = randomSeparator(random);
        const std::string core = FloatToStr(oracle::extendedOf(value), separator);
        const std::string expected = oracle::floatToStr(value, separator);
        noteValue(tally, value, expected, separator);
        tally.compare(core == expected, [&] {
            return "case " + std::to_string(i) + ": extended " + describe(value) + ": core " +
                   shown(core) + ", oracle " + shown(expected);
        });
    }
}

TEST(Oracle, ReadsEveryTextAsTheOracleDoes) {
    Random random = randomFor(3);
    Tally tally("StrToFloat of generated texts");
    const std::uint64_t cases = casesFor(0.35);
    for (std::uint64_t i = 0; i < cases; ++i) {
        const char separator = randomSeparator(random);
        const std::string text = generateText(random, separator);
        const auto expected = oracle::strToFloat(text, separator);
        if (!expected) {
            tally.kind("no number");
        } else if ((expected->signExponent & 0x7FFF) == 0) {
            tally.kind(expected->significand == 0 ? "zero" : "extended subnormal");
        } else if (!oracle::roundToDouble(*expected)) {
            tally.kind("number beyond the double range");
        } else {
            tally.kind("number");
        }
        if (text.size() > 100) tally.kind("longer than 100 characters");
        std::string core;
        bool agree;
        try {
            const Extended80 value = oracle::bitsOf(StrToFloat(text, separator));
            core = describe(value);
            agree = expected && value == *expected;
        } catch (const EConvertError& error) {
            core = "EConvertError";
            agree = !expected &&
                    error.message() == "'" + text + "' is not a valid floating point value";
        }
        tally.compare(agree, [&] {
            return "case " + std::to_string(i) + ": text " + shown(text) + " separator '" +
                   separator + "': core " + core + ", oracle " +
                   (expected ? describe(*expected) : std::string("no number"));
        });
    }
}

// Texts for the given conditions of a press.
struct FieldRange {
    double low;
    double high;
};

// A decimal text for a value between low and high (log-uniform), with 1 to 17 significant digits.
std::string plausibleText(Random& random, FieldRange range, char separator) {
    const double logLow = std::log10(range.low);
    const double logHigh = std::log10(range.high);
    const double target =
        logLow + (logHigh - logLow) * std::uniform_real_distribution<double>(0, 1)(random);
    const auto count = static_cast<std::size_t>(chance(random, 0.7) ? between(random, 1, 6)
                                                                    : between(random, 7, 17));
    const std::string digits = randomDigits(random, count, true);
    const auto magnitude = static_cast<std::int64_t>(std::floor(target)) + 1;
    const std::int64_t power = magnitude - static_cast<std::int64_t>(count);
    const std::int64_t exponent = chance(random, 0.85) ? 0 : between(random, -3, 3);
    return layOut(digits, power, exponent, separator);
}

std::string specialText(Random& random, char separator) {
    const std::string sep(1, separator);
    switch (below(random, 4)) {
        case 0:
            return pick<std::string>(
                random, {"0", "-0", "1", "2", "-1", "0" + sep + "5", sep, "-" + sep, "1e", "00"});
        case 1:
            return pick<std::string>(
                random,
                {"", "abc", " 12 ", "\t1", "1" + std::string(1, separator == '.' ? ',' : '.') + "5",
                 "1e5000", "NAN", "INF", std::string("8\x01\0\0", 4), std::string("\0", 1)});
        case 2:
            return pick<std::string>(
                random, {"1e400", "1" + sep + "7E308", "1E308", "1e300", "1e-300", "1e-170",
                         "1e-320", "1e-400", "4" + sep + "9E-324", "1" + sep + "79769313486232E308",
                         "-1e308", "1e154", "1e-154"});
        default:
            return oracle::floatToStr(oracle::widen(generateDouble(random)), separator);
    }
}

oracle::FieldTexts initialTexts() {
    oracle::FieldTexts texts;
    for (const FieldInfo& field : kFields)
        texts[oracle::fieldIndex(field.name)] = field.initialText;
    return texts;
}

using testing::DomainErrorLog;

// Runs a press on the core and compares all 24 texts, the failing step, its message and the
// square roots of negative numbers with the oracle.
void comparePress(
    Tally& tally, std::uint64_t index, const oracle::FieldTexts& given, char separator,
    const std::function<std::optional<CommandFailure>(FieldStore&, const CommandContext&)>&
        corePress,
    const std::function<oracle::PressOutcome(const oracle::FieldTexts&, char)>& oraclePress) {
    MemoryFieldStore fields;
    for (std::size_t k = 0; k < given.size(); ++k)
        fields.setText(testing::fieldOf(oracle::kFieldNames[k]), given[k]);
    DomainErrorLog domainErrors;
    const std::optional<CommandFailure> failure = corePress(fields, {domainErrors, separator});
    const oracle::PressOutcome expected = oraclePress(given, separator);
    tally.kind(failureKind(expected.failedStep, expected.message));
    if (expected.domainErrors > 0) tally.kind("square root of a negative number");

    std::string differences;
    for (std::size_t k = 0; k < given.size(); ++k) {
        const std::string core(fields.text(testing::fieldOf(oracle::kFieldNames[k])));
        if (core != expected.fields[k]) {
            differences += " " + std::string(oracle::kFieldNames[k]) + ": core " + shown(core) +
                           ", oracle " + shown(expected.fields[k]) + ";";
        }
    }
    const int coreStep = failure ? failure->step : 0;
    const int coreSubStep = failure ? failure->subStep : 0;
    const std::string coreMessage = failure ? failure->message : "";
    if (coreStep != expected.failedStep || coreSubStep != expected.failedSubStep ||
        coreMessage != expected.message) {
        differences += " failure: core step " + std::to_string(coreStep) + "." +
                       std::to_string(coreSubStep) + " " + shown(coreMessage) + ", oracle step " +
                       std::to_string(expected.failedStep) + "." +
                       std::to_string(expected.failedSubStep) + " " + shown(expected.message) + ";";
    }
    if (domainErrors.count() != expected.domainErrors) {
        differences += " domain errors: core " + std::to_string(domainErrors.count()) +
                       ", oracle " + std::to_string(expected.domainErrors) + ";";
    }
    tally.compare(differences.empty(), [&] {
        std::string inputs;
        for (std::size_t k = 0; k < given.size(); ++k) {
            inputs += " " + std::string(oracle::kFieldNames[k]) + "=" + shown(given[k]);
        }
        return "case " + std::to_string(index) + " separator '" + separator + "':" + inputs +
               "\n  " + differences;
    });
}

// Given texts for the result fields before a press: the initial ones, "0" after clearing, or any.
void randomResultTexts(Random& random, oracle::FieldTexts& texts, std::size_t first,
                       std::size_t last) {
    const auto mode = below(random, 4);
    for (std::size_t k = first; k <= last; ++k) {
        if (mode == 1) texts[k] = "0";
        if (mode == 2) texts[k] = "was " + std::to_string(k);
    }
}

TEST(Oracle, DesignPressesAgreeWithTheOracle) {
    Random random = randomFor(4);
    Tally tally("design presses");
    const std::array<FieldRange, 10> ranges{{{40, 300},
                                             {90, 400},
                                             {1, 60},
                                             {0.01, 40},
                                             {0.5, 0.99},
                                             {5, 500},
                                             {0.1, 1.5},
                                             {0.05, 0.95},
                                             {0.02, 0.5},
                                             {0.05, 20}}};
    const std::uint64_t cases = casesFor(0.15);
    for (std::uint64_t i = 0; i < cases; ++i) {
        const char separator = randomSeparator(random);
        oracle::FieldTexts given = initialTexts();
        const double disturbance = pick<double>(random, {0.0, 0.0, 0.05, 0.15, 0.5});
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            if (chance(random, disturbance)) {
                given[k] = specialText(random, separator);
            } else {
                given[k] = plausibleText(random, ranges[k], separator);
                if (chance(random, disturbance)) given[k] = "-" + given[k];
            }
        }
        randomResultTexts(random, given, 10, 19);
        comparePress(tally, i, given, separator, flybackDesign, oracle::designPress);
    }
}

TEST(Oracle, StrandPressesAgreeWithTheOracle) {
    DomainErrorLog domainErrors;
    Random random = randomFor(5);
    Tally tally("strand presses");
    Tally formula("strand formula, bit for bit");
    const std::array<FieldRange, 3> ranges{{{1, 300}, {0.02, 5}, {1, 300}}};
    const std::uint64_t cases = casesFor(0.10);
    for (std::uint64_t i = 0; i < cases; ++i) {
        const char separator = randomSeparator(random);
        oracle::FieldTexts given = initialTexts();
        const double disturbance = pick<double>(random, {0.0, 0.1, 0.3, 0.7});
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            std::string& text = given[20 + k];
            if (chance(random, disturbance)) {
                text = specialText(random, separator);
            } else if (k != 1 && chance(random, 0.5)) {
                text = std::to_string(between(random, 1, 400));
            } else {
                text = plausibleText(random, ranges[k], separator);
            }
            if (chance(random, disturbance / 2)) text = "-" + text;
        }
        randomResultTexts(random, given, 23, 23);
        comparePress(tally, i, given, separator, strandEquivalence, oracle::strandPress);

        // The formula itself, bit for bit, on the doubles that the three texts read as.
        std::array<std::uint64_t, 3> operands{};
        bool readable = true;
        for (std::size_t k = 0; k < operands.size() && readable; ++k) {
            const auto value = oracle::strToFloat(given[20 + k], separator);
            const auto bits = value ? oracle::roundToDouble(*value) : std::nullopt;
            readable = bits.has_value();
            if (readable) operands[k] = *bits;
        }
        if (!readable) continue;
        const oracle::FormulaOutcome expected =
            oracle::strandDiameter(operands[0], operands[1], operands[2]);
        std::string core;
        bool agree;
        try {
            const std::uint64_t bits = doubleBits(equivalentStrandDiameter(
                std::bit_cast<double>(operands[0]), std::bit_cast<double>(operands[1]),
                std::bit_cast<double>(operands[2]), domainErrors));
            core = hex(bits);
            // NaNs agree whatever their payload.
            agree = expected.bits &&
                    (bits == *expected.bits || (std::isnan(std::bit_cast<double>(bits)) &&
                                                std::isnan(std::bit_cast<double>(*expected.bits))));
        } catch (const EMathError& error) {
            core = error.message();
            agree = !expected.bits && error.message() == expected.message;
        }
        formula.compare(agree, [&] {
            return "case " + std::to_string(i) + ": x1 " + hex(operands[0]) + " d1 " +
                   hex(operands[1]) + " x2 " + hex(operands[2]) + ": core " + core + ", oracle " +
                   (expected.bits ? hex(*expected.bits) : expected.message);
        });
    }
}

}  // namespace
}  // namespace quenvar
