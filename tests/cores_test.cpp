// Cores and materials by name, and what a chosen core and material give the design: the field Ae,
// the parameters of the checks, and Bsat at the core's temperature.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/checks.h"
#include "quenvar/cores.h"
#include "quenvar/design_session.h"
#include "test_support.h"

namespace quenvar {
namespace {

using testing::DomainErrorLog;

std::string coreName(std::optional<std::size_t> core) {
    return core ? std::string(cores::kCores[*core].name) : std::string("(none)");
}

TEST(Cores, AreFoundByNameAliasAndAnySpellingOfThem) {
    const std::pair<std::string_view, std::string_view> kNames[] = {
        {"ETD29/16/10", "ETD29/16/10"},
        {"ETD29", "ETD29/16/10"},
        {"etd 29", "ETD29/16/10"},
        {"Etd-29/16/10", "ETD29/16/10"},
        {"ef25", "E25/13/7"},
        {"E 25/13/7", "E25/13/7"},
        {"rm 8", "RM8"},
        {"RM8I", "RM8/I"},
        {" efd_25 ", "EFD25/13/9"},
    };
    for (const auto& [name, canonical] : kNames)
        EXPECT_EQ(coreName(coreNamed(name)), canonical) << name;
    for (const std::string_view unknown :
         {"", "ETD", "ETD29/16", "ETD2916/10", "3C95", "E25/13/7x"})
        EXPECT_EQ(coreNamed(unknown), std::nullopt) << unknown;
    EXPECT_EQ(materialNamed("3c95"), std::optional<std::size_t>(1));
    EXPECT_EQ(materialNamed("ETD29"), std::nullopt);
}

TEST(Cores, AnUnknownNameGetsTheNearestNames) {
    // ETD92 is one swap from ETD29 and two edits from ETD19, ETD39 and ETD49; the catalogue's
    // order decides between those.
    EXPECT_EQ(unknownCoreText("ETD92"), "no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?");
    // EFD26 is one edit from both EFD20 and EFD25.
    EXPECT_EQ(unknownCoreText("EFD 26"), "no core EFD 26; did you mean EFD20/10/7 or EFD25/13/9?");
    EXPECT_EQ(unknownMaterialText("3C59"), "no material 3C59; did you mean 3C95 or 3C94?");
    // A text that would drive a terminal is shown escaped.
    EXPECT_EQ(unknownMaterialText("N8\n7").substr(0, 17), "no material N8\\n7");
}

TEST(Cores, AreListedByAnyPartOfTheirNamesOrFamily) {
    std::vector<std::string> names;
    for (const std::size_t core : coresMatching("etd 2"))
        names.emplace_back(cores::kCores[core].name);
    EXPECT_EQ(names, (std::vector<std::string>{"ETD24/15/9", "ETD29/16/10"}));
    EXPECT_EQ(coresMatching("").size(), cores::kCores.size());
    EXPECT_EQ(materialsMatching("ferroxcube").size(), cores::kMaterials.size());
}

// A material's Bsat on the line through its values at 25 °C and 100 °C: 3C95's 0.53 T and
// 0.41 T (as the catalogue holds them) give 0.45 T at 75 °C and 0.386 T at 115 °C.
TEST(Cores, GiveBsatAtTheCoresTemperature) {
    const cores::Material& ferrite = cores::kMaterials[*materialNamed("3C95")];
    EXPECT_DOUBLE_EQ(*saturationAt(ferrite, 25), 0.53);
    EXPECT_DOUBLE_EQ(*saturationAt(ferrite, 100), 0.41);
    EXPECT_NEAR(*saturationAt(ferrite, 75), 0.45, 1e-15);
    EXPECT_NEAR(*saturationAt(ferrite, 115), 0.386, 1e-15);
    EXPECT_EQ(saturationAt(cores::kMaterials[*materialNamed("3C96")], 100), std::nullopt);
}

// The checks with a core and a material chosen are those with the core's facts and the
// material's Bsat typed as parameters, in the parameters' units; a fact typed wins.
TEST(Cores, GiveTheChecksTheirFactsAsParameters) {
    const std::size_t etd29 = *coreNamed("ETD29");
    const cores::CoreShape& core = cores::kCores[etd29];
    const std::size_t ferrite = *materialNamed("3C95");
    MemoryFieldStore fields;
    ParameterValues chosen;
    chosen.setCore(etd29);
    chosen.setMaterial(ferrite);
    chosen.set(Parameter::Tcore, 75);
    ParameterValues typed;
    typed.setCore(etd29);  // for the checks of the core's own Ae
    typed.set(Parameter::Tcore, 75);
    typed.set(Parameter::Aw, core.Aw_mm2 / 100);
    typed.set(Parameter::MLT, core.MLT_mm / 10);
    typed.set(Parameter::le, core.le_mm / 10);
    typed.set(Parameter::Ve, core.Ve_mm3 / 1000);
    typed.set(Parameter::bw, core.bw_mm / 10);
    typed.set(Parameter::G, core.G_mm / 10);
    typed.setMaterial(ferrite);       // the losses: no parameter stands for the Steinmetz ranges
    typed.set(Parameter::AL0, 2860);  // Ferroxcube ETD29/16/10 in 3C95, core halves table
    typed.set(Parameter::Bsat, *saturationAt(cores::kMaterials[ferrite], 75));
    const CheckResults fromCore = runChecks(fields, chosen, {});
    const CheckResults fromTyped = runChecks(fields, typed, {});
    for (const CheckInfo& check : kChecks) {
        EXPECT_EQ(valueText(fromCore[indexOf(check.id)]), valueText(fromTyped[indexOf(check.id)]))
            << check.name;
        EXPECT_EQ(limitText(fromCore[indexOf(check.id)]), limitText(fromTyped[indexOf(check.id)]))
            << check.name;
    }
    EXPECT_EQ(originOf(Parameter::Aw, chosen), ParameterOrigin::core);
    EXPECT_EQ(originOf(Parameter::Bsat, chosen), ParameterOrigin::material);
    EXPECT_EQ(originOf(Parameter::Bsat, typed), ParameterOrigin::given);
    EXPECT_EQ(originOf(Parameter::Aw, ParameterValues{}), ParameterOrigin::none);
    // The worked example on ETD29/16/10 fills its window: Ku and Pcu have values.
    EXPECT_NE(valueText(fromCore[indexOf(Check::Ku)]), "");
    EXPECT_NE(valueText(fromCore[indexOf(Check::Pcu)]), "");
}

// A chosen core gives Ae its area in cm² before count runs, unless Ae is given; a typed Ae more
// than 1 % from the core's is warned of, naming both.
TEST(Cores, GiveTheFieldAeItsAreaUnlessAeIsGiven) {
    DesignSession session;
    DomainErrorLog log;
    session.setParameter(Parameter::core, "ETD29");
    session.press(Command::count, log);
    // 76.46746197140061 mm², as the catalogue holds ETD29/16/10's, in cm² (Python: x / 100).
    EXPECT_EQ(session.text(Field::Ae), "0.7646746197140061");
    CheckResults checks = session.checks();
    EXPECT_EQ(checks[indexOf(Check::in_Ae_core)].verdict, Verdict::ok);
    EXPECT_EQ(valueText(checks[indexOf(Check::core_Ae)]), "0.7646746197140061");

    // Another core gives its own; no core gives Ae back its text from before.
    session.setParameter(Parameter::core, "etd 39");
    session.press(Command::count, log);
    EXPECT_EQ(session.text(Field::Ae), "1.249653837915138");
    session.setParameter(Parameter::core, std::nullopt);
    session.press(Command::count, log);
    EXPECT_EQ(session.text(Field::Ae), "1.19");

    session.setParameter(Parameter::core, "ETD29");
    session.setText(Field::Ae, "0.773");
    session.press(Command::count, log);
    EXPECT_EQ(session.text(Field::Ae), "0.773");
    checks = session.checks();
    const CheckResult& typed = checks[indexOf(Check::in_Ae_core)];
    EXPECT_EQ(typed.verdict, Verdict::warn);
    EXPECT_EQ(limitText(typed), "warn outside [0.757027873516866, 0.7723213659111462]");
    EXPECT_EQ(reasonText(typed), "not the chosen core's Ae");
    EXPECT_EQ(ruleText(typed.info()), "ok from 0.99·core_Ae to 1.01·core_Ae; else warn");

    // Without a core, the core's checks need one.
    session.setParameter(Parameter::core, std::nullopt);
    EXPECT_EQ(reasonText(session.checks()[indexOf(Check::in_Ae_core)]), "needs core");
}

}  // namespace
}  // namespace quenvar
