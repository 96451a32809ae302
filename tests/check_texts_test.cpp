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
#include "quenvar/report_texts.h"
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

void expectChineseWithTheSamePlaceholders(const std::vector<std::string_view>& texts) {
    for (const std::string_view english : texts) {
        EXPECT_TRUE(hasChinese(english)) << "no Chinese for \"" << english << "\"";
        const std::string_view chinese = translated(english, Language::chinese);
        EXPECT_EQ(placeholders(chinese), placeholders(english)) << english << " / " << chinese;
    }
}

TEST(CheckTexts, EveryTextTheChecksShowHasItsChineseWithTheSamePlaceholders) {
    const std::vector<std::string_view> texts = textsToTranslate();
    // Meanings of 87 checks and 25 parameters at least: the tables were read.
    ASSERT_GE(texts.size(), kCheckCount + kParameterCount);
    expectChineseWithTheSamePlaceholders(texts);
}

// The report's own texts, the fields' meanings and the design method's rows.
TEST(CheckTexts, EveryTextTheReportShowsHasItsChineseWithTheSamePlaceholders) {
    const std::vector<std::string_view> texts = reportTextsToTranslate();
    ASSERT_GE(texts.size(), report_texts::kReportTexts.size() + kFieldCount);
    expectChineseWithTheSamePlaceholders(texts);
}

// A pattern takes its parts in order, and a "{}" that a part brings stays as it is.
TEST(CheckTexts, PatternsTakeTheirPartsInOrder) {
    EXPECT_EQ(filledIn("{} ({} family)", {"ETD29/16/10", "ETD"}), "ETD29/16/10 (ETD family)");
    EXPECT_EQ(filledIn("Author: {}", {"{} and {}"}), "Author: {} and {}");
    EXPECT_EQ(filledIn("{} · page {} of {}", {"Q", "1"}), "Q · page 1 of {}");
    EXPECT_EQ(filledIn("none", {"x"}), "none");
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

// The verdict rule in Chinese, as the report's pages of the checks' formulas show it, written by
// hand from the catalogue: its words translated, the names, numbers and signs as they are.
TEST(CheckTexts, VerdictRulesInChinese) {
    const std::vector<std::pair<Check, const char*>> cases{
        {Check::Bpk, "失败 ≤ 0；失败 > Bsat；警告 > Bm；否则为通过"},
        {Check::Vds, "已给出 BVdss 时：通过 ≤ 0.9·BVdss < 警告 ≤ BVdss < 失败；否则为信息"},
        {Check::in_Dmax, "在 (0, 1) 内为通过；否则为失败；高于此值时，若合适则按 % 读取"},
        {Check::in_Vf, "警告 < 0 ≤ 通过"},
        {Check::mode_low,
         "失败 ≤ 0；连续导通模式，KRP < 1；断续导通模式，KDP > 1；否则为两种模式的边界"},
        {Check::Dp_IEC, "信息；大于 5.00 时不适用"},
        {Check::Np_whole, "失败 < 1；信息"},
    };
    for (const auto& [check, chinese] : cases)
        EXPECT_EQ(ruleText(infoOf(check), Language::chinese), chinese) << nameOf(check);
    EXPECT_EQ(ruleText(infoOf(Check::Bpk)), "fail ≤ 0; fail > Bsat; warn > Bm; else ok");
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

// The fields that a check's formula reads, the notation's names standing for the fields in
// other units: what the form marks when the check warns or fails.
TEST(CheckTexts, FieldsThatACheckReads) {
    const std::vector<std::pair<Check, std::vector<Field>>> cases{
        {Check::Bpk, {Field::Ae, Field::Np, Field::Lp}},
        {Check::Jp, {Field::Dp}},
        {Check::Ds_delta, {Field::Ds}},
        {Check::in_efficiency, {Field::efficiency}},
        {Check::D, {Field::Vo, Field::DCVmin, Field::n}},
        {Check::P_budget, {Field::efficiency, Field::Pin}},
        {Check::delta, {Field::f}},
        {Check::Bpk_prop, {Field::Ae}},
    };
    for (const auto& [check, fields] : cases)
        EXPECT_EQ(fieldsOf(infoOf(check)), fields) << nameOf(check);
}

}  // namespace
}  // namespace quenvar
