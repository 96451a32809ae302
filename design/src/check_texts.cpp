#include "quenvar/check_texts.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "check_catalogue.h"
#include "check_inputs.h"
#include "quenvar/engineering_text.h"
#include "quenvar/switching_period.h"

namespace quenvar {

namespace {

// The words of the summary line, keyed in the catalogue like every other text.
constexpr std::string_view kOneFailure = "{} failure";
constexpr std::string_view kFailures = "{} failures";
constexpr std::string_view kOneWarning = "{} warning";
constexpr std::string_view kWarnings = "{} warnings";
constexpr std::string_view kNoFailuresNoWarnings = "No failures, no warnings";
// In the order of Verdict, for the counts that end the line: ok, info, n/a.
constexpr std::array<std::string_view, 5> kVerdictCounts{"{} ok", "", "", "{} info", "{} n/a"};

// How a language joins the parts of a line: Chinese takes its own full-width marks.
struct Punctuation {
    std::string_view betweenNames;    // "Jp, Js"
    std::string_view betweenReasons;  // "Jp, Js above Jmax; Ds_delta use litz"
    std::string_view afterCount;      // "3 warnings: "
    std::string_view sentenceEnd;     // "."
    std::string_view betweenSentences;
    std::string_view betweenCounts;  // "13 ok, 48 info"
};

constexpr Punctuation kEnglishMarks{", ", "; ", ": ", ".", " ", ", "};
constexpr Punctuation kChineseMarks{"、", "；", "：", "。", "", "，"};

const Punctuation& marksOf(Language language) noexcept {
    return language == Language::chinese ? kChineseMarks : kEnglishMarks;
}

// The pattern with its one "{}" replaced by the count.
std::string counted(std::string_view pattern, std::size_t count) {
    std::string text(pattern);
    const std::size_t at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
    return text;
}

// "3 warnings: Ds_delta use litz or thinner strands; Jp, Js above Jmax." for the entries of one
// verdict: the checks that share a reason together, where the first of them stands.
std::string verdictSentence(std::span<const SummaryEntry> entries, Verdict verdict,
                            std::size_t count, Language language) {
    const Punctuation& marks = marksOf(language);
    const bool failures = verdict == Verdict::fail;
    const std::string_view pattern =
        failures ? (count == 1 ? kOneFailure : kFailures) : (count == 1 ? kOneWarning : kWarnings);
    std::string text = counted(translated(pattern, language), count);
    text += marks.afterCount;
    std::vector<bool> written(entries.size(), false);
    bool firstReason = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].verdict != verdict || written[i]) continue;
        if (!firstReason) text += marks.betweenReasons;
        firstReason = false;
        bool firstName = true;
        for (std::size_t j = i; j < entries.size(); ++j) {
            if (entries[j].verdict != verdict || entries[j].reason != entries[i].reason) continue;
            written[j] = true;
            if (!firstName) text += marks.betweenNames;
            firstName = false;
            text += entries[j].name;
        }
        if (!entries[i].reason.empty()) text += ' ' + entries[i].reason;
    }
    return text + std::string(marks.sentenceEnd);
}

}  // namespace

bool hasChinese(std::string_view english) noexcept {
    return chineseOf(english).has_value();
}

std::vector<std::string_view> chineseTexts() {
    std::vector<std::string_view> texts;
    for (const CatalogueEntry& entry : catalogueEntries())
        texts.push_back(entry.chinese);
    return texts;
}

std::string filledIn(std::string_view pattern, std::span<const std::string_view> parts) {
    std::string text;
    auto part = parts.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t hole = pattern.find("{}", at);
        if (hole == std::string_view::npos || part == parts.end()) {
            text += pattern.substr(at);
            break;
        }
        text += pattern.substr(at, hole - at);
        text += *part++;
        at = hole + 2;
    }
    return text;
}

std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    return filledIn(pattern, std::span(parts.begin(), parts.size()));
}

std::string_view translated(std::string_view english, Language language) noexcept {
    if (language == Language::english) return english;
    return chineseOf(english).value_or(english);
}

std::string_view verdictWord(Verdict verdict, Language language) noexcept {
    return translated(nameOf(verdict), language);
}

std::string_view meaningOf(const CheckInfo& check, Language language) noexcept {
    return translated(check.meaning, language);
}

std::string_view meaningOf(const ParameterInfo& parameter, Language language) noexcept {
    return translated(parameter.meaning, language);
}

std::string_view nameOf(CheckGroup group, Language language) noexcept {
    return translated(nameOf(group), language);
}

std::string reasonText(const CheckResult& result, Language language) {
    const ReasonParts parts = reasonParts(result);
    return composedReason(translated(parts.pattern, language), parts, engineeringText,
                          result.separator);
}

std::string documentReasonText(const CheckResult& result, Language language) {
    return language == Language::english ? reasonText(result) : reasonText(result, language);
}

std::array<std::size_t, 5> verdictCounts(std::span<const SummaryEntry> entries) noexcept {
    std::array<std::size_t, 5> counts{};
    for (const SummaryEntry& entry : entries)
        ++counts[static_cast<std::size_t>(entry.verdict)];
    return counts;
}

std::string countsText(std::size_t failures, std::size_t warnings, Language language) {
    return counted(translated(failures == 1 ? kOneFailure : kFailures, language), failures) +
           std::string(marksOf(language).betweenCounts) +
           counted(translated(warnings == 1 ? kOneWarning : kWarnings, language), warnings);
}

std::string summaryLine(std::span<const SummaryEntry> entries, Language language) {
    const Punctuation& marks = marksOf(language);
    const std::array<std::size_t, 5> counts = verdictCounts(entries);
    const std::size_t failures = counts[static_cast<std::size_t>(Verdict::fail)];
    const std::size_t warnings = counts[static_cast<std::size_t>(Verdict::warn)];
    std::string line;
    const auto sentence = [&](const std::string& text) {
        if (!line.empty()) line += marks.betweenSentences;
        line += text;
    };
    if (failures != 0) sentence(verdictSentence(entries, Verdict::fail, failures, language));
    if (warnings != 0) sentence(verdictSentence(entries, Verdict::warn, warnings, language));
    if (failures == 0 && warnings == 0)
        sentence(std::string(translated(kNoFailuresNoWarnings, language)) +
                 std::string(marks.sentenceEnd));
    std::string rest;
    for (const Verdict verdict : {Verdict::ok, Verdict::info, Verdict::notAvailable}) {
        const std::size_t count = counts[static_cast<std::size_t>(verdict)];
        if (count == 0) continue;
        if (!rest.empty()) rest += marks.betweenCounts;
        rest +=
            counted(translated(kVerdictCounts[static_cast<std::size_t>(verdict)], language), count);
    }
    if (!rest.empty()) sentence(rest + std::string(marks.sentenceEnd));
    return line;
}

std::string summaryLine(const CheckResults& results, Language language) {
    std::vector<SummaryEntry> entries;
    entries.reserve(results.size());
    for (const CheckResult& result : results) {
        // Only a warning's or a failure's reason is shown; the others need none.
        const bool named = result.verdict == Verdict::warn || result.verdict == Verdict::fail;
        entries.push_back({result.info().name, result.verdict,
                           named ? reasonText(result, language) : std::string()});
    }
    return summaryLine(entries, language);
}

std::vector<Field> fieldsOf(const CheckInfo& check) {
    // The names of the notation (checkNotation) that stand for a field in other units.
    constexpr std::array<std::pair<std::string_view, Field>, 3> kNotation{
        {{"Lh", Field::Lp}, {"Aem", Field::Ae}, {"fs", Field::f}}};
    std::array<bool, kFieldCount> read{};
    const std::string_view formula = check.formula;
    const auto isNamePart = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    for (std::size_t at = 0; at < formula.size();) {
        if (!isNamePart(formula[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < formula.size() && isNamePart(formula[end]))
            ++end;
        const std::string_view name = formula.substr(at, end - at);
        if (const std::optional<Field> field = fieldNamed(name)) read[indexOf(*field)] = true;
        for (const auto& [notation, field] : kNotation) {
            if (name == notation) read[indexOf(field)] = true;
        }
        at = end;
    }
    std::vector<Field> fields;
    for (const FieldInfo& field : kFields) {
        if (read[indexOf(field.id)]) fields.push_back(field.id);
    }
    return fields;
}

std::vector<std::string_view> textsToTranslate() {
    std::vector<std::string_view> texts;
    const auto add = [&](std::string_view text) {
        if (!text.empty()) texts.push_back(text);
    };
    for (const CheckInfo& check : kChecks) {
        add(check.meaning);
        add(check.notAvailableRule);
        const VerdictRule& rule = check.rule;
        add(rule.probablyMeant);
        add(rule.otherwiseReason);
        for (std::size_t band = 0; band < rule.bandCount; ++band)
            add(rule.bands[band].reason);
    }
    for (const ParameterInfo& parameter : kParameters)
        add(parameter.meaning);
    for (const Verdict verdict :
         {Verdict::ok, Verdict::warn, Verdict::fail, Verdict::info, Verdict::notAvailable})
        add(nameOf(verdict));
    for (const std::string_view reason : kDomainReasons)
        add(reason);
    for (const std::string_view reason : reasons::kInputReasons)
        add(reason);
    for (const Reason& reason : reasons::kFaultReasons)
        add(reason.pattern);
    for (const std::string_view pattern :
         {kLooksLikeUnit, kNoRatingGiven, kAboveMarginOfRating, kAboveRating, kOutside, kPercentOf,
          kOneFailure, kFailures, kOneWarning, kWarnings, kNoFailuresNoWarnings})
        add(pattern);
    for (const std::string_view pattern : kVerdictCounts)
        add(pattern);
    for (const std::string_view words : {kRuleFromTo, kRuleWithin, kRuleOtherwise, kRuleWithRating,
                                         kRuleReadIn, kRuleUnitOrUnit, kRuleBetweenParts})
        add(words);
    for (const std::string_view text : periodTexts())
        add(text);
    for (const std::string_view group : kCheckGroupNames)
        add(group);
    return texts;
}

}  // namespace quenvar
