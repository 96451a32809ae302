// Shared by the fuzz targets: bit patterns of extended values (core_bits.h), and a failure that
// names what disagreed before it stops the run, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core_bits.h"
#include "oracle.h"
#include "quenvar/extended.h"

namespace quenvar::fuzz {

using oracle::bitsOf;
using oracle::describe;

// Unprintable bytes of a report, NUL among them, are written as \xHH.
[[noreturn]] inline void disagree(std::string_view what) {
    std::string shown;
    for (const char c : what) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7f) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            shown += escaped;
        }
    }
    std::fprintf(stderr, "DISAGREEMENT: %s\n", shown.c_str());
    std::abort();
}

inline std::string convertMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

}  // namespace quenvar::fuzz
