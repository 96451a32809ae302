// FloatToStr on arbitrary 64-bit patterns (the first eight bytes, little-endian; a ninth byte
// with its low bit set picks "," as separator): the oracle's text, and for a finite value a
// text that reads back as the value the oracle reads; and the value that writing keeps is the
// one that reading the text gives.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "oracle.h"
#include "quenvar/errors.h"
#include "quenvar/number_text.h"

using namespace quenvar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    const char separator = size > sizeof bits && (data[sizeof bits] & 1) != 0 ? ',' : '.';

    const double value = std::bit_cast<double>(bits);
    const std::string text = FloatToStr(value, separator);
    const std::string expected = oracle::floatToStr(oracle::widen(bits), separator);
    if (text != expected)
        fuzz::disagree("core wrote \"" + text + "\", oracle \"" + expected + "\"");

    if (std::isfinite(value)) {
        try {
            const oracle::Extended80 read = fuzz::bitsOf(StrToFloat(text, separator));
            const auto oracleRead = oracle::strToFloat(text, separator);
            if (!oracleRead || read != *oracleRead) {
                fuzz::disagree("\"" + text + "\" read back as " + fuzz::describe(read));
            }
        } catch (const EConvertError&) {
            fuzz::disagree("\"" + text + "\" does not read back");
        }
    }

    char buffer[kMaxNumberTextSize];
    const WrittenNumber written = writeNumber(value, separator, buffer);
    const ParseResult read = parseNumber(std::string_view(buffer, written.size), separator);
    const ParseResult kept = written.readBack.value();
    if (std::string_view(buffer, written.size) != text || kept.status != read.status ||
        (read.status == ParseStatus::ok && fuzz::bitsOf(kept.value) != fuzz::bitsOf(read.value))) {
        fuzz::disagree("writing \"" + text + "\" kept another value than reading it gives");
    }
    return 0;
}
