// Doubles and the exact texts that number-to-text must write for them, with "." as the decimal
// separator. Shared by the core's tests and the oracle's own, so that both are held to the same
// table.
#pragma once

#include <limits>

namespace quenvar::testing {

struct WriteCase {
    double value;
    const char* text;
};

inline const WriteCase kWriteExamples[] = {
    WriteCase{0.0, "0"},
    WriteCase{-0.0, "0"},
    WriteCase{0.1, "0.1"},
    WriteCase{12.5, "12.5"},
    WriteCase{-1.5, "-1.5"},
    WriteCase{1.0 / 3, "0.333333333333333"},
    WriteCase{2.0 / 3, "0.666666666666667"},
    WriteCase{0.0001, "0.0001"},
    WriteCase{-0.0001, "-0.0001"},
    WriteCase{0.00025, "0.00025"},
    WriteCase{0.00001, "1E-5"},
    WriteCase{0.000015, "1.5E-5"},
    WriteCase{-2.5e-7, "-2.5E-7"},
    WriteCase{1e14, "100000000000000"},
    WriteCase{999999999999999.0, "999999999999999"},
    WriteCase{999999999999999.4, "999999999999999"},
    WriteCase{999999999999999.5, "1E15"},
    WriteCase{1e15, "1E15"},
    WriteCase{123456789012345678.0, "1.23456789012346E17"},
    WriteCase{100000000000000.5, "100000000000001"},
    WriteCase{1.000000000000695, "1.0000000000007"},
    WriteCase{1e100, "1E100"},
    WriteCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
    WriteCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    WriteCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
    WriteCase{-std::numeric_limits<double>::quiet_NaN(), "NAN"},
    WriteCase{std::numeric_limits<double>::infinity(), "INF"},
    WriteCase{-std::numeric_limits<double>::infinity(), "-INF"},
    WriteCase{1e15 - 1, "999999999999999"},
    WriteCase{123456789012345.0, "123456789012345"},
    WriteCase{1234567890123456.0, "1.23456789012346E15"},
    WriteCase{0.001, "0.001"},
    WriteCase{0.000999999999999999, "0.000999999999999999"},
    WriteCase{0.0009999999999999999, "0.001"},
    WriteCase{9.9999999999999999e-5, "0.0001"},
    WriteCase{100.0, "100"},
    WriteCase{1.53846153846154E-5, "1.53846153846154E-5"},
    WriteCase{93.500000000000014211, "93.5"},
};

}  // namespace quenvar::testing
