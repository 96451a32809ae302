// StrToFloat on arbitrary bytes, with either separator: a value or EConvertError and nothing
// else, and the same value, bit for bit, as the oracle's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "oracle.h"
#include "quenvar/errors.h"
#include "quenvar/number_text.h"

using namespace quenvar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {'.', ','}) {
        const auto expected = oracle::strToFloat(text, separator);
        try {
            const oracle::Extended80 value = fuzz::bitsOf(StrToFloat(text, separator));
            if (!expected)
                fuzz::disagree("core read " + fuzz::describe(value) + ", oracle no number");
            if (value != *expected) {
                fuzz::disagree("core read " + fuzz::describe(value) + ", oracle " +
                               fuzz::describe(*expected));
            }
        } catch (const EConvertError& error) {
            if (expected) fuzz::disagree("core EConvertError, oracle " + fuzz::describe(*expected));
            if (error.message() != fuzz::convertMessage(text))
                fuzz::disagree("message " + error.message());
        }
    }
    return 0;
}
