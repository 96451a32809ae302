// The design session that every front end adapts: who set what, how the last press ended, which
// design the checks read, and what a design file opened does to all of these.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_file.h"
#include "quenvar/design_session.h"
#include "quenvar/fields.h"
#include "test_support.h"

namespace quenvar {
namespace {

using testing::DomainErrorLog;

std::string valueOf(const CheckResults& checks, Check check) {
    return valueText(checks[indexOf(check)]);
}

// Notes each text that a press sets, in order.
class SetTexts final : public TextListener {
  public:
    void textSet(Field field, std::string_view text) override {
        texts.push_back(std::string(nameOf(field)) + '=' + std::string(text));
    }
    std::vector<std::string> texts;
};

TEST(DesignSession, NotesWhichCommandSetEachField) {
    DesignSession session;
    DomainErrorLog log;
    session.setText(Field::Ae, "abc");
    ASSERT_TRUE(session.press(Command::count, log));  // stops at step 6, which sets Np
    for (const Field field : {Field::DCVmin, Field::DCVmax, Field::n, Field::Pin, Field::T})
        EXPECT_EQ(session.setterOf(field), Command::count) << nameOf(field);
    for (const Field field : {Field::Np, Field::Dp, Field::Ns, Field::Ds, Field::Lp, Field::Ae})
        EXPECT_EQ(session.setterOf(field), std::nullopt) << nameOf(field);
    EXPECT_EQ(session.lastPress().outcome, LastPress::Outcome::stopped);
    EXPECT_EQ(session.lastPress().computedSteps, 5);
    EXPECT_EQ(session.status(),
              "count stopped at step 6 (Np): Ae: 'abc' is not a valid floating point value — "
              "Np, Dp, Ns, Ds and Lp still show their texts from before");

    EXPECT_FALSE(session.press(Command::count2, log));
    EXPECT_EQ(session.setterOf(Field::D2), Command::count2);
    // count2 leaves the design that the checks read as it was.
    EXPECT_EQ(session.lastPress().computedSteps, 5);

    session.setText(Field::DCVmin, "1");  // a text given, as a design file may give a result
    EXPECT_EQ(session.setterOf(Field::DCVmin), std::nullopt);
    EXPECT_FALSE(session.press(Command::zero, log));
    for (const FieldInfo& field : kFields)
        EXPECT_EQ(session.setterOf(field.id), Command::zero) << field.name;
    EXPECT_EQ(session.lastPress().outcome, LastPress::Outcome::cleared);
    ASSERT_EQ(session.presses().size(), 3u);
    EXPECT_EQ(session.presses()[0].failure->step, 6);
    EXPECT_EQ(session.presses()[2].command, Command::zero);
}

// How the design came to be, in the checks window's and the panel's Chinese: the words from the
// catalogue, the names, numbers and the system's message as they are.
TEST(DesignSession, TellsHowTheDesignCameToBeInChinese) {
    for (const std::string_view english : statusTexts()) {
        EXPECT_TRUE(hasChinese(english)) << english;
        const std::string_view chinese = translated(english, Language::chinese);
        EXPECT_EQ(std::count(chinese.begin(), chinese.end(), '{'),
                  std::count(english.begin(), english.end(), '{'))
            << english;
    }
    DesignSession session;
    DomainErrorLog log;
    EXPECT_EQ(session.status(Language::chinese),
              "count 尚未运行：结果是窗体的示例文本，不是设计算出的");
    session.setText(Field::Ae, "abc");
    session.press(Command::count, log);
    EXPECT_EQ(session.status(Language::chinese),
              "count 在第 6 步（Np）停止：Ae: 'abc' is not a valid floating point value — "
              "Np、Dp、Ns、Ds 和 Lp 仍显示之前的文本");
    session.setText(Field::Ae, "1.19");
    session.press(Command::count, log);
    EXPECT_EQ(session.status(Language::chinese), "count 已运行到底：十个结果由给定的文本算出");
    EXPECT_EQ(session.status(),
              "count ran to its end: the ten results are computed from the texts given");
    session.press(Command::zero, log);
    EXPECT_EQ(session.status(Language::chinese), "zero 已将每个字段置为 0：没有算出任何结果");
}

TEST(DesignSession, ShowsEachTextAsThePressSetsIt) {
    DesignSession session;
    DomainErrorLog log;
    SetTexts shown;
    session.setText(Field::Io, "-5");
    EXPECT_FALSE(session.press(Command::count, log, &shown));
    EXPECT_EQ(shown.texts.size(), 10u);
    EXPECT_EQ(shown.texts[6], "Dp=NAN");
    EXPECT_EQ(log.fields(), (std::vector<Field>{Field::Dp, Field::Ds}));
    ASSERT_EQ(session.domainErrors().size(), 2u);
    EXPECT_EQ(session.domainErrors()[1].field, Field::Ds);
    EXPECT_EQ(session.domainErrors()[1].message, "sqrt: DOMAIN error");
}

// A text given after a press changes the field, not the design that the checks describe: that
// stays the one that the press computed, until the next press.
TEST(DesignSession, ChecksTheDesignThatTheLastPressLeft) {
    DesignSession session;
    DomainErrorLog log;
    session.press(Command::count, log);
    const std::string ipk = valueOf(session.checks(), Check::Ipk);
    EXPECT_EQ(ipk, "3.034448451685113");

    session.setText(Field::Vo, "24");
    EXPECT_EQ(session.text(Field::Vo), "24");
    EXPECT_EQ(session.checkedFields().text(Field::Vo), "12");
    EXPECT_EQ(valueOf(session.checks(), Check::Ipk), ipk);

    session.press(Command::count, log);
    EXPECT_EQ(session.checkedFields().text(Field::Vo), "24");
    // 2·Pin / (DCVmin·D) with n "3.83196721311475" and Pin "139.53488372093", in Python.
    EXPECT_EQ(valueOf(session.checks(), Check::Ipk), "6.019151846785219");
}

// Before any press the checks read the texts as they stand, with no result computed.
TEST(DesignSession, ChecksTheGivenTextsBeforeAnyPress) {
    DesignSession session;
    session.setText(Field::efficiency, "86");
    const CheckResults checks = session.checks();
    EXPECT_EQ(checks[indexOf(Check::in_efficiency)].verdict, Verdict::warn);
    EXPECT_EQ(reasonText(checks[indexOf(Check::D)]), "not computed");
    EXPECT_EQ(session.lastPress().outcome, LastPress::Outcome::initial);
}

struct OpenCase {
    const char* name;
    std::vector<DesignText> texts;
    int computedSteps;
    std::string_view ipk;  // the check's value after opening
};

class DesignSessionOpening : public ::testing::TestWithParam<OpenCase> {};

// Opening a design after a press starts a new design: no command has run on its texts, and the
// checks describe them, not the press before.
TEST_P(DesignSessionOpening, StartsANewDesign) {
    const OpenCase& c = GetParam();
    DesignSession session;
    DomainErrorLog log;
    session.setText(Field::Vo, "24");
    session.press(Command::count, log);
    session.setParameter(Parameter::Bsat, "0.3");

    DesignParse design;
    design.texts = c.texts;
    design.parameters = {{Parameter::Jmax, "5"}};
    design.header[indexOf(HeaderItem::title)] = "Charger";
    session.open(design);

    EXPECT_EQ(session.text(Field::Vo), "12");
    EXPECT_TRUE(session.presses().empty());
    for (const FieldInfo& field : kFields)
        EXPECT_EQ(session.setterOf(field.id), std::nullopt) << field.name;
    EXPECT_EQ(session.lastPress().outcome, LastPress::Outcome::opened);
    EXPECT_EQ(session.lastPress().computedSteps, c.computedSteps);
    const CheckResults checks = session.checks();
    EXPECT_EQ(valueOf(checks, Check::Ipk), c.ipk);
    if (c.ipk.empty()) {
        EXPECT_EQ(reasonText(checks[indexOf(Check::Ipk)]), "not computed");
    }
    // A file's parameters and header are given over those given before.
    EXPECT_EQ(session.parameterTexts()[indexOf(Parameter::Bsat)], "0.3");
    EXPECT_EQ(session.parameterTexts()[indexOf(Parameter::Jmax)], "5");
    EXPECT_EQ(session.header()[indexOf(HeaderItem::title)], "Charger");
}

std::vector<DesignText> allTexts() {
    std::vector<DesignText> texts;
    for (const FieldInfo& field : kFields) {
        texts.push_back({field.id, std::string(field.initialText)});
    }
    // The worked example's results, as count writes them.
    const std::pair<Field, const char*> results[] = {
        {Field::n, "7.54032258064516"},    {Field::Pin, "69.7674418604651"},
        {Field::T, "1.53846153846154E-5"}, {Field::Np, "59.9547511312217"},
        {Field::Dp, "0.488055309698817"},  {Field::Ns, "7.95121833184117"},
        {Field::Ds, "1.26337840728738"},   {Field::Lp, "0.233136305376967"},
    };
    for (const auto& [field, text] : results)
        texts[indexOf(field)].text = text;
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesignSessionOpening,
    ::testing::Values(OpenCase{"Partial", {{Field::Vo, "12"}}, 0, ""},
                      OpenCase{"AllFields", allTexts(), 10, "3.034448451685113"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The report's document gives what the session did, the checks of its design with the
// parameters used, and the period they describe.
TEST(DesignSession, GivesItsReportDocument) {
    DesignSession session;
    DomainErrorLog log;
    session.setSeparator(',');
    session.setParameter(Parameter::Jmax, "5,5");
    session.press(Command::count, log);  // step 3 reads Vf's "0.4"
    session.setText(Field::Vf, "0,4");
    session.setText(Field::Dmax, "0,5");
    session.press(Command::count, log);   // step 4 reads efficiency's "0.86"
    session.press(Command::count2, log);  // and D1's "0.65"
    session.setHeaderItem(HeaderItem::notes, "line 1\nline 2");

    const ReportDocument document = session.reportDocument({"maker", "9.9", "then", "; advice"});
    EXPECT_EQ(document.maker, "maker");
    EXPECT_EQ(document.version, "9.9");
    EXPECT_EQ(document.time, "then");
    EXPECT_EQ(document.separator, ',');
    EXPECT_EQ(document.commands, (std::vector<std::string>{"count", "count", "count2"}));
    const std::string hint = "; the initial texts are written with '.'; advice";
    EXPECT_EQ(
        document.failures,
        (std::vector<std::string>{
            "count stopped at step 3 (n): Vf: '0.4' is not a valid floating point value" + hint,
            "count stopped at step 4 (Pin): efficiency: '0.86' is not a valid floating "
            "point value" +
                hint,
            "count2 stopped at step 2 (D2): D1: '0.65' is not a valid floating point value" +
                hint}));
    EXPECT_EQ(document.fields[indexOf(Field::DCVmin)].text, "93,5");
    EXPECT_EQ(document.fields[indexOf(Field::DCVmin)].setBy, "count step 1");
    EXPECT_EQ(document.fields[indexOf(Field::n)].setBy, "count step 3");
    EXPECT_EQ(document.fields[indexOf(Field::Pin)].setBy, "");
    EXPECT_EQ(document.fields[indexOf(Field::D2)].setBy, "");
    EXPECT_EQ(document.computedSteps, 3);
    EXPECT_EQ(document.parameters[indexOf(Parameter::Jmax)].given, "5,5");
    EXPECT_EQ(document.parameters[indexOf(Parameter::Jmax)].used, "5,5");
    EXPECT_EQ(document.parameters[indexOf(Parameter::Bsat)].given, std::nullopt);
    EXPECT_EQ(document.parameters[indexOf(Parameter::Bsat)].used, "0,39");
    EXPECT_EQ(document.parameters[indexOf(Parameter::Aw)].used, std::nullopt);
    const ReportDocument::CheckRow& efficiency = document.checks[indexOf(Check::in_efficiency)];
    EXPECT_EQ(efficiency.verdict, Verdict::notAvailable);
    EXPECT_EQ(efficiency.reason, "efficiency is not a number");
    EXPECT_EQ(document.checks[indexOf(Check::D)].value, "0,4918032786885245");
    EXPECT_EQ(document.checks[indexOf(Check::Ipk)].reason, "not computed");
    EXPECT_EQ(std::get<std::string>(document.period), "Ipk has no value (not computed)");
    EXPECT_EQ(document.header[indexOf(HeaderItem::notes)], "line 1\nline 2");
}

// A maker that speaks Chinese gets the words of its document in Chinese: the failures, the
// setters, the limits, the reasons and why the period is not drawn, written here by hand from the
// catalogue. The names, the numbers and the system's message stay as they are; the values keep
// their shortest digits, and a reason takes an engineer's digits, as the checks window writes it.
TEST(DesignSession, GivesItsReportDocumentInTheMakersLanguage) {
    DesignSession session;
    DomainErrorLog log;
    session.setSeparator(',');
    session.setText(Field::Bm, "2000");
    session.press(Command::count, log);  // step 3 reads Vf's "0.4"

    const ReportDocument english = session.reportDocument({"maker", "9.9", "then", "; advice"});
    EXPECT_EQ(english.language, Language::english);
    EXPECT_EQ(english.checks[indexOf(Check::in_Bm)].reason, "2000 looks like G: 0,2 T");

    const ReportDocument document =
        session.reportDocument({"maker", "9.9", "then", "，advice", Language::chinese});
    EXPECT_EQ(document.language, Language::chinese);
    EXPECT_EQ(document.failures, std::vector<std::string>{
                                     "count 在第 3 步（n）停止：Vf: '0.4' is not a valid floating "
                                     "point value；初始文本用 '.' 书写，advice"});
    EXPECT_EQ(document.fields[indexOf(Field::DCVmin)].setBy, "count 第 1 步");
    EXPECT_EQ(document.fields[indexOf(Field::DCVmax)].setBy, "count 第 2 步");
    const ReportDocument::CheckRow& bm = document.checks[indexOf(Check::in_Bm)];
    EXPECT_EQ(bm.value, "2000");
    EXPECT_EQ(bm.verdict, Verdict::warn);
    EXPECT_EQ(bm.limit, "警告 超出 [0,01, 1]");
    EXPECT_EQ(bm.reason, "2000 似乎以 G 为单位：应为 200 mT");
    EXPECT_EQ(document.checks[indexOf(Check::in_efficiency)].reason, "efficiency 不是数字");
    // D needs n, which step 3 did not set.
    EXPECT_EQ(document.checks[indexOf(Check::D)].value, "");
    EXPECT_EQ(document.checks[indexOf(Check::D)].reason, "未计算");
    EXPECT_EQ(std::get<std::string>(document.period), "D 没有数值（未计算）");
    EXPECT_EQ(document.checks[indexOf(Check::DCVhigh)].value, "374,7665940288702");
    EXPECT_EQ(document.checks[indexOf(Check::in_f)].limit, "警告 超出 [1, 2000]");
}

TEST(DesignSession, ResetsToTheInitialTexts) {
    DesignSession session;
    DomainErrorLog log;
    session.setText(Field::Vo, "5");
    session.setParameter(Parameter::Bsat, "0.3");
    session.setHeaderItem(HeaderItem::author, "A");
    session.press(Command::count, log);
    session.reset();
    for (const FieldInfo& field : kFields)
        EXPECT_EQ(session.text(field.id), field.initialText) << field.name;
    EXPECT_EQ(session.parameterTexts()[indexOf(Parameter::Bsat)], std::nullopt);
    EXPECT_EQ(session.header()[indexOf(HeaderItem::author)], std::nullopt);
    EXPECT_TRUE(session.presses().empty());
    EXPECT_EQ(session.lastPress().outcome, LastPress::Outcome::initial);
}

TEST(DesignSession, ReadsItsParametersInTheChecksSeparator) {
    DesignSession session;
    DomainErrorLog log;
    session.setSeparator(',');
    session.setParameter(Parameter::Bsat, "0,3");
    session.setParameter(Parameter::Jmax, "6.5");
    const ParameterReading reading = session.parameters();
    EXPECT_EQ(reading.values.given(Parameter::Bsat), 0.3);
    EXPECT_EQ(reading.invalid, std::vector<Parameter>{Parameter::Jmax});
    EXPECT_EQ(parameterProblem(Parameter::Jmax, "6.5"), "parameter Jmax: '6.5' is not a number");
}

}  // namespace
}  // namespace quenvar
