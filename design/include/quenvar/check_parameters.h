// The parameters of the design checks: what a user sets beside the fields (NAME=TEXT,
// design-file members, CSV columns) to describe the parts around the transformer, each with its
// meaning, unit and default, and the rule by which their texts are read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quenvar/named_table.h"
#include "quenvar/number_text.h"

namespace quenvar {

enum class Parameter : std::uint8_t {
    core,
    material,
    Bsat,
    Tcore,
    Ilim,
    Jmax,
    Tcu,
    kspike,
    BVdss,
    VRRM,
    AL0,
    Aw,
    MLT,
    le,
    Ve,
    bw,
    G,
    Rth,
    KRP,
    Vds_on,
    kVRRM,
    Tmax,
    Tambient,
    margin,
    S1,
};

// What a parameter's text names: a number, or a core or a material of the catalogue (cores.h).
enum class ParameterKind : std::uint8_t { number, core, material };

// A fact of the chosen core or material that stands in for a parameter not given (cores.h).
enum class CoreFact : std::uint8_t {
    none,
    windingArea,        // Aw, cm²
    meanTurnLength,     // MLT, cm
    pathLength,         // le, cm
    volume,             // Ve, cm³
    windingWidth,       // bw, cm
    inductanceFactor,   // AL0 of the core in the material, nH
    saturation,         // Bsat of the material at Tcore, T
    windowHeight,       // G, cm
    thermalResistance,  // Rth of the wound core, K/W, where its maker tabulates one
};

// The values a parameter can take at all; a value outside makes the checks that read it n/a
// ("KRP is outside (0, 1]").
enum class ParameterRange : std::uint8_t {
    any,
    positive,     // above 0
    fraction,     // (0, 1]
    notNegative,  // 0 or above
};

struct ParameterInfo {
    Parameter id;
    std::string_view name;
    std::string_view meaning;
    std::string_view unit;
    std::optional<double> defaultValue;  // none: see defaultCheck
    std::string_view defaultCheck;       // the check whose value stands in when not given, or ""
    CoreFact fromCore = CoreFact::none;  // what the chosen core or material gives first
    ParameterKind kind = ParameterKind::number;
    ParameterRange range = ParameterRange::any;
};

// clang-format off
inline constexpr std::array<ParameterInfo, 25> kParameters{{
    {Parameter::core,     "core",     "core shape, by name (quenvar-cli --cores)",                 "",      std::nullopt, "", CoreFact::none, ParameterKind::core},
    {Parameter::material, "material", "core material, by name (quenvar-cli --materials)",          "",      std::nullopt, "", CoreFact::none, ParameterKind::material},
    {Parameter::Bsat,     "Bsat",     "saturation flux density of the core at its hot temperature", "T",     0.39,         "", CoreFact::saturation},
    {Parameter::Tcore,    "Tcore",    "core temperature",                                           "°C",    100.0,        ""},
    {Parameter::Ilim,     "Ilim",     "the controller's current limit",                             "A",     std::nullopt, "Ipk"},
    {Parameter::Jmax,     "Jmax",     "highest current density allowed",                            "A/mm²", 6.0,          ""},
    {Parameter::Tcu,      "Tcu",      "copper temperature",                                         "°C",    100.0,        ""},
    {Parameter::kspike,   "kspike",   "leakage spike as a fraction of Vor",                         "1",     0.5,          ""},
    {Parameter::BVdss,    "BVdss",    "switch voltage rating",                                      "V",     std::nullopt, ""},
    {Parameter::VRRM,     "VRRM",     "output diode voltage rating",                                "V",     std::nullopt, ""},
    {Parameter::AL0,      "AL0",      "inductance factor of the ungapped core",                     "nH",    std::nullopt, "", CoreFact::inductanceFactor},
    {Parameter::Aw,       "Aw",       "winding window area",                                        "cm²",   std::nullopt, "", CoreFact::windingArea},
    {Parameter::MLT,      "MLT",      "mean length of a turn",                                      "cm",    std::nullopt, "", CoreFact::meanTurnLength},
    {Parameter::le,       "le",       "effective magnetic path length of the core",                 "cm",    std::nullopt, "", CoreFact::pathLength},
    {Parameter::Ve,       "Ve",       "effective volume of the core",                               "cm³",   std::nullopt, "", CoreFact::volume},
    {Parameter::bw,       "bw",       "winding width of the coil former",                           "cm",    std::nullopt, "", CoreFact::windingWidth},
    {Parameter::G,        "G",        "window height of the core, the winding's length along the leg", "cm", std::nullopt, "", CoreFact::windowHeight, ParameterKind::number, ParameterRange::positive},
    {Parameter::Rth,      "Rth",      "thermal resistance of the wound transformer",                "K/W",   std::nullopt, "Rth_Ve", CoreFact::thermalResistance, ParameterKind::number, ParameterRange::positive},
    {Parameter::KRP,      "KRP",      "ripple ratio of the primary current (1: the boundary of the modes)", "1", 1.0,     "", CoreFact::none, ParameterKind::number, ParameterRange::fraction},
    {Parameter::Vds_on,   "Vds_on",   "the switch's on-state voltage",                              "V",     0.0,          "", CoreFact::none, ParameterKind::number, ParameterRange::notNegative},
    {Parameter::kVRRM,    "kVRRM",    "share of the diode's VRRM that its reverse voltage may reach", "1",   0.8,          "", CoreFact::none, ParameterKind::number, ParameterRange::fraction},
    {Parameter::Tmax,     "Tmax",     "highest temperature allowed in the transformer",             "°C",    100.0,        ""},
    {Parameter::Tambient, "Tambient", "ambient temperature",                                        "°C",    40.0,         ""},
    {Parameter::margin,   "margin",   "margin tape at each end of the winding width, for safety",   "mm",    0.0,          "", CoreFact::none, ParameterKind::number, ParameterRange::notNegative},
    {Parameter::S1,       "S1",       "copper's share of the insulated wire's area (McLyman's S1)", "1",     0.855,        "", CoreFact::none, ParameterKind::number, ParameterRange::fraction},
}};
// clang-format on

inline constexpr std::size_t kParameterCount = kParameters.size();

constexpr std::size_t indexOf(Parameter parameter) noexcept {
    return static_cast<std::size_t>(parameter);
}
constexpr std::string_view nameOf(Parameter parameter) noexcept {
    return kParameters[indexOf(parameter)].name;
}

// The parameter of a name (exact, case-sensitive), or none.
constexpr std::optional<Parameter> parameterNamed(std::string_view name) noexcept {
    return idNamed(kParameters, name);
}

static_assert(listedInOrderOfIds(kParameters),
              "kParameters lists the parameters in the order of their ids");

// The parameters that a front end was given; the others take their defaults in the checks. The
// core and the material are rows of the catalogue (cores.h).
class ParameterValues {
  public:
    std::optional<double> given(Parameter parameter) const noexcept {
        return values_[indexOf(parameter)];
    }
    void set(Parameter parameter, double value) noexcept { values_[indexOf(parameter)] = value; }
    void clear(Parameter parameter) noexcept { values_[indexOf(parameter)].reset(); }

    std::optional<std::size_t> core() const noexcept { return core_; }
    std::optional<std::size_t> material() const noexcept { return material_; }
    void setCore(std::optional<std::size_t> core) noexcept { core_ = core; }
    void setMaterial(std::optional<std::size_t> material) noexcept { material_ = material; }

  private:
    std::array<std::optional<double>, kParameterCount> values_{};
    std::optional<std::size_t> core_;
    std::optional<std::size_t> material_;
};

// A text read as the checks read every text: with StrToFloat in the separator and rounded to a
// double. None when it does not read as a finite number ("NAN", "1E400", "12 V"); for a
// parameter the front end reports that as a usage error that names it.
std::optional<double> readCheckNumber(std::string_view text, char separator) noexcept;
// The same for a text already parsed.
std::optional<double> readCheckNumber(const ParseResult& parsed) noexcept;

// Reads a parameter's text into the values: a number in the separator, or a core or a material of
// the catalogue by name (cores.h). False when it is none of these; parameterProblem says why:
// "parameter Bsat: 'x' is not a number", "no core ETD92; did you mean ETD29/16/10 or ...?".
bool readParameterText(Parameter parameter, std::string_view text, char separator,
                       ParameterValues& values);
std::string parameterProblem(Parameter parameter, std::string_view text);

// Where the value of a parameter comes from, in this order: given; the chosen core's fact or the
// material's saturation at Tcore; its default; its default check (Ilim: Ipk); none.
enum class ParameterOrigin : std::uint8_t {
    given,
    core,
    material,
    defaultValue,
    defaultCheck,
    none
};
ParameterOrigin originOf(Parameter parameter, const ParameterValues& values);

// The value that the chosen core or material gives a parameter not given, or none.
std::optional<double> valueFromCore(Parameter parameter, const ParameterValues& values);

// What a parameter takes when it is not given, as a panel of the checks shows it: the chosen
// core's or material's value, the default, both as numbers in the separator; else the check that
// stands in for it, or "".
std::string defaultText(const ParameterInfo& parameter, const ParameterValues& values,
                        char separator);

}  // namespace quenvar
