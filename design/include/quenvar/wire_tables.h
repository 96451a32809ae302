// Round copper wire sizes that the design checks pick from: the nominal diameters of enamelled
// round copper wire (IEC 60317-0-1, clause 4), the American Wire Gauge (ASTM B258, table 1) and
// the litz strands for a frequency.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quenvar::wire {

// IEC 60317-0-1 nominal conductor diameters in mm, increasing: finer steps below 0.100 mm, the
// R40 series of preferred numbers from 0.100 mm to 5.00 mm.
// clang-format off
inline constexpr std::array<double, 103> kIecDiameters{
    0.010, 0.012, 0.014, 0.016, 0.018, 0.019, 0.020, 0.021, 0.022, 0.024, 0.025, 0.027, 0.028,
    0.030, 0.032, 0.034, 0.036, 0.038, 0.040, 0.043, 0.045, 0.048, 0.050, 0.053, 0.056, 0.060,
    0.063, 0.067, 0.071, 0.075, 0.080, 0.085, 0.090, 0.095,
    0.100, 0.106, 0.112, 0.118, 0.125, 0.132, 0.140, 0.150, 0.160, 0.170, 0.180, 0.190, 0.200,
    0.212, 0.224, 0.236, 0.250, 0.265, 0.280, 0.300, 0.315, 0.335, 0.355, 0.375, 0.400, 0.425,
    0.450, 0.475, 0.500, 0.530, 0.560, 0.600, 0.630, 0.670, 0.710, 0.750, 0.800, 0.850, 0.900,
    0.950, 1.00, 1.06, 1.12, 1.18, 1.25, 1.32, 1.40, 1.50, 1.60, 1.70, 1.80, 1.90, 2.00, 2.12,
    2.24, 2.36, 2.50, 2.65, 2.80, 3.00, 3.15, 3.35, 3.55, 3.75, 4.00, 4.25, 4.50, 4.75, 5.00,
};
// clang-format on

struct AwgSize {
    std::string_view gauge;  // as it is written: "0000" to "0", then "1" to "56"
    double inches;           // as ASTM B258 tabulates it
    double diameter;         // mm: the tabulated inches × 25.4, exactly as a decimal
};

// From 0000 to 56, ASTM B258 table 1 (data/awg_astm_b258.csv), written by scripts/awg_table.py;
// a test checks that these rows are what it writes.
// clang-format off
inline constexpr std::array<AwgSize, 60> kAwgSizes{{
    // ---- AWG rows: scripts/awg_table.py
    {"0000", 0.4600, 11.68400},
    {"000", 0.4096, 10.40384},
    {"00", 0.3648, 9.26592},
    {"0", 0.3249, 8.25246},
    {"1", 0.2893, 7.34822},
    {"2", 0.2576, 6.54304},
    {"3", 0.2294, 5.82676},
    {"4", 0.2043, 5.18922},
    {"5", 0.1819, 4.62026},
    {"6", 0.1620, 4.11480},
    {"7", 0.1443, 3.66522},
    {"8", 0.1285, 3.26390},
    {"9", 0.1144, 2.90576},
    {"10", 0.1019, 2.58826},
    {"11", 0.0907, 2.30378},
    {"12", 0.0808, 2.05232},
    {"13", 0.0720, 1.82880},
    {"14", 0.0641, 1.62814},
    {"15", 0.0571, 1.45034},
    {"16", 0.0508, 1.29032},
    {"17", 0.0453, 1.15062},
    {"18", 0.0403, 1.02362},
    {"19", 0.0359, 0.91186},
    {"20", 0.0320, 0.81280},
    {"21", 0.0285, 0.72390},
    {"22", 0.0253, 0.64262},
    {"23", 0.0226, 0.57404},
    {"24", 0.0201, 0.51054},
    {"25", 0.0179, 0.45466},
    {"26", 0.0159, 0.40386},
    {"27", 0.0142, 0.36068},
    {"28", 0.0126, 0.32004},
    {"29", 0.0113, 0.28702},
    {"30", 0.0100, 0.25400},
    {"31", 0.0089, 0.22606},
    {"32", 0.0080, 0.20320},
    {"33", 0.0071, 0.18034},
    {"34", 0.0063, 0.16002},
    {"35", 0.0056, 0.14224},
    {"36", 0.0050, 0.12700},
    {"37", 0.0045, 0.11430},
    {"38", 0.0040, 0.10160},
    {"39", 0.0035, 0.08890},
    {"40", 0.0031, 0.07874},
    {"41", 0.0028, 0.07112},
    {"42", 0.0025, 0.06350},
    {"43", 0.0022, 0.05588},
    {"44", 0.0020, 0.05080},
    {"45", 0.00176, 0.044704},
    {"46", 0.00157, 0.039878},
    {"47", 0.00140, 0.035560},
    {"48", 0.00124, 0.031496},
    {"49", 0.00111, 0.028194},
    {"50", 0.00099, 0.025146},
    {"51", 0.00088, 0.022352},
    {"52", 0.00078, 0.019812},
    {"53", 0.00070, 0.017780},
    {"54", 0.00062, 0.015748},
    {"55", 0.00055, 0.013970},
    {"56", 0.00049, 0.012446},
    // ---- end of AWG rows
}};
// clang-format on

// The strand gauges that New England Electric Wire Corporation recommends for litz wire up to
// each frequency (Litz Wire Technical Information, table 2), from kLowestLitzHertz up.
struct LitzBand {
    double belowHertz;       // the band ends here
    std::string_view gauge;  // a gauge of kAwgSizes
};
inline constexpr double kLowestLitzHertz = 60;
inline constexpr std::array<LitzBand, 10> kLitzBands{{
    {1e3, "28"},
    {10e3, "30"},
    {20e3, "33"},
    {50e3, "36"},
    {100e3, "38"},
    {200e3, "40"},
    {350e3, "42"},
    {850e3, "44"},
    {1.4e6, "46"},
    {2.8e6, "48"},
}};

// The nearest IEC diameter at or above d, or none above the largest.
constexpr std::optional<double> iecAtOrAbove(double d) noexcept {
    for (const double nominal : kIecDiameters) {
        if (nominal >= d) return nominal;
    }
    return std::nullopt;
}

// The largest IEC diameter at or below d, or none below the smallest.
constexpr std::optional<double> iecAtOrBelow(double d) noexcept {
    for (std::size_t i = kIecDiameters.size(); i-- > 0;) {
        if (kIecDiameters[i] <= d) return kIecDiameters[i];
    }
    return std::nullopt;
}

// The thinnest gauge at or above d, as its place in kAwgSizes, or none above 0000.
constexpr std::optional<std::size_t> thinnestAwgAtOrAbove(double d) noexcept {
    for (std::size_t i = kAwgSizes.size(); i-- > 0;) {
        if (kAwgSizes[i].diameter >= d) return i;
    }
    return std::nullopt;
}

// The gauge of a name, as its place in kAwgSizes, or none.
constexpr std::optional<std::size_t> awgNamed(std::string_view gauge) noexcept {
    for (std::size_t i = 0; i < kAwgSizes.size(); ++i) {
        if (kAwgSizes[i].gauge == gauge) return i;
    }
    return std::nullopt;
}

// The litz strand gauge recommended at f Hz, as its place in kAwgSizes, or none outside the
// table.
constexpr std::optional<std::size_t> litzGaugeAt(double hertz) noexcept {
    if (!(hertz >= kLowestLitzHertz)) return std::nullopt;
    for (const LitzBand& band : kLitzBands) {
        if (hertz < band.belowHertz) return awgNamed(band.gauge);
    }
    return std::nullopt;
}

static_assert(
    [] {
        for (const LitzBand& band : kLitzBands) {
            if (!awgNamed(band.gauge)) return false;
        }
        for (std::size_t i = 1; i < kIecDiameters.size(); ++i) {
            if (!(kIecDiameters[i - 1] < kIecDiameters[i])) return false;
        }
        for (std::size_t i = 1; i < kAwgSizes.size(); ++i) {
            if (!(kAwgSizes[i - 1].diameter > kAwgSizes[i].diameter)) return false;
        }
        return true;
    }(),
    "the IEC diameters increase and the AWG diameters decrease");

}  // namespace quenvar::wire
