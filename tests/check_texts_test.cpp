// The checks' texts in both languages: the catalogue holds the Chinese of every text the checks
// can show, and the summary line names exactly the checks that warn or fail. The expected lines
// were written by hand from the verdicts and reasons that `quenvar-cli --checks` prints for the
// same texts (the window's initial texts, count pressed, and the parameters given).
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quenvar/check_groups.h"
#include "quenvar/check_texts.h"
#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "quenvar/fields.h"
#include "test_support.h"

namespace quenvar {
namespace {

using testing::DomainErrorLog;

std::size_t placeholders(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("{}"); at != std::string_view::npos;
         at = text.find("{}", at + 2))
        ++count;
    return count;
}

// The checks of the initial texts after count, with the field texts and parameters given.
CheckResults checksOf(const std::vector<std::pair<Field, const char*>>& fields,
                      const std::vector<std::pair<Parameter, const char*>>& parameters) {
    DesignSession session;
    for (const auto& [field, text] : fields)
        session.setText(field, text);
    for (const auto& [parameter, text] : parameters)
        session.setParameter(parameter, text);
    DomainErrorLog log;
    session.press(Command::count, log);
    return session.checks();
}

TEST(CheckTexts, EveryTextTheChecksShowHasItsChineseWithTheSamePlaceholders) {
    const std::vector<std::string_view> texts = textsToTranslate();
    // Meanings of 87 checks and 25 parameters at least: the tables were read.
    ASSERT_GE(texts.size(), kCheckCount + kParameterCount);
    for (const std::string_view english : texts) {
        EXPECT_TRUE(hasChinese(english)) << "no Chinese for \"" << english << "\"";
        const std::string_view chinese = translated(english, Language::chinese);
        EXPECT_EQ(placeholders(chinese), placeholders(english)) << english << " / " << chinese;
    }
}

TEST(CheckTexts, EnglishIsTheTablesOwnAndAnUnknownTextStaysAsItIs) {
    EXPECT_EQ(translated("peak flux density", Language::english), "peak flux density");
    EXPECT_EQ(translated("no such text", Language::chinese), "no such text");
    EXPECT_FALSE(hasChinese("no such text"));
}

struct SummaryCase {
    const char* name;
    std::vector<std::pair<Field, const char*>> fields;
    std::vector<std::pair<Parameter, const char*>> parameters;
    const char* english;
    const char* chinese;
};

class SummaryLine : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryLine, NamesExactlyTheChecksThatWarnOrFailWithTheirReasons) {
    const SummaryCase& c = GetParam();
    const CheckResults results = checksOf(c.fields, c.parameters);
    EXPECT_EQ(summaryLine(results, Language::english), c.english);
    EXPECT_EQ(summaryLine(results, Language::chinese), c.chinese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CheckTexts, SummaryLine,
    ::testing::Values(
        SummaryCase{"WorkedExample", {}, {},
            "3 warnings: Ds_delta use litz or thinner strands; Jp, Js above Jmax. 16 ok, 48 info, 20 n/a.",
            "3 项警告：Ds_delta 应改用利兹线或更细的股线；Jp、Js 高于 Jmax。16 项通过，48 项信息，20 项不适用。"},
        SummaryCase{"SaturatingCore", {}, {{Parameter::Bsat, "0.05"}},
            "3 failures: Bpk, Bpk_whole, Bpk_prop above Bsat: the core saturates. 3 warnings: Ds_delta use "
            "litz or thinner strands; Jp, Js above Jmax. 13 ok, 48 info, 20 n/a.",
            "3 项失败：Bpk、Bpk_whole、Bpk_prop 高于 Bsat：磁芯饱和。3 项警告：Ds_delta 应改用利兹线或更细的股线；"
            "Jp、Js 高于 Jmax。13 项通过，48 项信息，20 项不适用。"},
        SummaryCase{"OneFailure", {}, {{Parameter::Bsat, "0.12"}},
            "1 failure: Bpk_prop above Bsat: the core saturates. 3 warnings: Ds_delta use litz or thinner "
            "strands; Jp, Js above Jmax. 15 ok, 48 info, 20 n/a.",
            "1 项失败：Bpk_prop 高于 Bsat：磁芯饱和。3 项警告：Ds_delta 应改用利兹线或更细的股线；Jp、Js 高于 Jmax。"
            "15 项通过，48 项信息，20 项不适用。"},
        SummaryCase{"EfficiencyTypedInPercent", {{Field::efficiency, "86"}}, {},
            "3 failures: gap, gap_whole too thin to hold; P_budget impossible: not above 0. 3 warnings: "
            "in_efficiency 86 looks like %: 0.86; Ds_delta use litz or thinner strands; Jp above Jmax. "
            "14 ok, 46 info, 21 n/a.",
            "3 项失败：gap、gap_whole 过薄，无法保持；P_budget 不可能：不大于 0。3 项警告：in_efficiency 86 似乎以 % "
            "为单位：应为 0.86；Ds_delta 应改用利兹线或更细的股线；Jp 高于 Jmax。14 项通过，46 项信息，21 项不适用。"},
        SummaryCase{"NearTheRatings", {}, {{Parameter::BVdss, "540"}, {Parameter::VRRM, "70"}},
            "5 warnings: Vds above 90 % of BVdss; Vrr above 80 % of VRRM; Ds_delta use litz or thinner "
            "strands; Jp, Js above Jmax. 16 ok, 46 info, 20 n/a.",
            "5 项警告：Vds 超过 90 % 的 BVdss；Vrr 超过 80 % 的 VRRM；Ds_delta 应改用利兹线或更细的股线；Jp、Js 高于 "
            "Jmax。16 项通过，46 项信息，20 项不适用。"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CheckTexts, SummaryOfNoWarningAndOfAWarningWithoutReason) {
    const std::vector<SummaryEntry> clean{{"a", Verdict::ok, ""}, {"b", Verdict::ok, ""}};
    EXPECT_EQ(summaryLine(clean, Language::english), "No failures, no warnings. 2 ok.");
    EXPECT_EQ(summaryLine(clean, Language::chinese), "无失败，无警告。2 项通过。");
    const std::vector<SummaryEntry> bare{{"x", Verdict::warn, ""},
                                         {"y", Verdict::notAvailable, ""}};
    EXPECT_EQ(summaryLine(bare, Language::english), "1 warning: x. 1 n/a.");
    EXPECT_EQ(summaryLine(std::span<const SummaryEntry>(), Language::english),
              "No failures, no warnings.");
}

TEST(CheckTexts, CountsForATitle) {
    EXPECT_EQ(countsText(1, 3, Language::english), "1 failure, 3 warnings");
    EXPECT_EQ(countsText(0, 1, Language::english), "0 failures, 1 warning");
    EXPECT_EQ(countsText(1, 3, Language::chinese), "1 项失败，3 项警告");
}

TEST(CheckTexts, LimitsAndReasonsInChinese) {
    const CheckResults saturating = checksOf({}, {{Parameter::Bsat, "0.05"}});
    const CheckResult& bpk = saturating[indexOf(Check::Bpk)];
    EXPECT_EQ(limitText(bpk, '.', Language::chinese), "警告 > 0.2 (Bm), 失败 > 0.05 (Bsat)");
    EXPECT_EQ(limitText(bpk, '.', Language::english), limitText(bpk, '.'));
    EXPECT_EQ(reasonText(bpk, Language::chinese), "高于 Bsat：磁芯饱和");
    const CheckResults rated = checksOf({}, {{Parameter::BVdss, "540"}});
    EXPECT_EQ(limitText(rated[indexOf(Check::Vds)], '.', Language::chinese),
              "警告 > 486 (90 % × BVdss), 失败 > 540 (BVdss)");
    const CheckResults percent = checksOf({{Field::efficiency, "86"}}, {});
    EXPECT_EQ(limitText(percent[indexOf(Check::in_efficiency)], '.', Language::chinese),
              "警告 超出 (0, 1]");
    // n/a: the reason pattern with its name.
    const CheckResults unwound = checksOf({}, {});
    EXPECT_EQ(reasonText(unwound[indexOf(Check::Ku)], Language::chinese), "需要 Aw");
    EXPECT_EQ(reasonText(unwound[indexOf(Check::Ku)], Language::english), "needs Aw");
}

// A reason's numbers as an engineer's sheet shows them, in the design's separator; the
// documents keep the shortest digits.
TEST(CheckTexts, ReasonNumbersInEngineeringText) {
    const CheckResults mistyped = checksOf({{Field::Bm, "2000"}}, {});
    const CheckResult& bm = mistyped[indexOf(Check::in_Bm)];
    EXPECT_EQ(reasonText(bm), "2000 looks like G: 0.2 T");
    EXPECT_EQ(reasonText(bm, Language::english), "2000 looks like G: 200 mT");
    EXPECT_EQ(reasonText(bm, Language::chinese), "2000 似乎以 G 为单位：应为 200 mT");
}

struct GroupCase {
    Check check;
    CheckGroup group;
    const char* chinese;
};

TEST(CheckTexts, GroupsOfChecksWithTheirChineseNames) {
    const std::vector<GroupCase> cases{
        {Check::in_efficiency, CheckGroup::given, "给定条件"},
        {Check::in_Vf, CheckGroup::given, "给定条件"},
        {Check::ton_min, CheckGroup::currents, "电流与占空比"},
        {Check::Vrr, CheckGroup::voltageStresses, "电压应力"},
        {Check::gap_whole, CheckGroup::coreAndGap, "磁芯与气隙"},
        {Check::Ku, CheckGroup::windingAndWire, "绕组与导线"},
        {Check::Pcu_whole, CheckGroup::lossesAndTemperature, "损耗与温升"},
        {Check::Ku_ins, CheckGroup::proposedDesign, "建议设计"},
        {Check::Tcore_est, CheckGroup::lossesAndTemperature, "损耗与温升"},
    };
    for (const GroupCase& c : cases) {
        EXPECT_EQ(groupOf(c.check), c.group) << nameOf(c.check);
        EXPECT_EQ(nameOf(groupOf(c.check), Language::chinese), c.chinese) << nameOf(c.check);
    }
}

}  // namespace
}  // namespace quenvar
