// The checks' texts in a language: the English of the tables, or its Chinese from one catalogue
// keyed by the English (check_catalogue.cpp), and the summary line that an engineer reads first.
// A text that the checks can show and the catalogue lacks fails a test (textsToTranslate).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/check_groups.h"
#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/fields.h"
#include "quenvar/language.h"

namespace quenvar {

// The words of a limit beside the verdict words: "warn outside [1, 2000]", "(90 % of BVdss)".
inline constexpr std::string_view kOutside = "outside";
inline constexpr std::string_view kPercentOf = "% of";

// The text in the language: the English itself, or its Chinese from the catalogue (the English
// where the catalogue has none, which a test forbids for every text of textsToTranslate).
std::string_view translated(std::string_view english, Language language) noexcept;
// Whether the catalogue has the text's Chinese.
bool hasChinese(std::string_view english) noexcept;
// Every Chinese text of the catalogue: what a face must hold to draw the checks' and the
// report's Chinese (the report's subsets are cut to its characters).
std::vector<std::string_view> chineseTexts();

// The pattern (an English text or its translation) with each "{}" replaced by the next of the
// parts; a "{}" inside a part stays as it is.
std::string filledIn(std::string_view pattern, std::span<const std::string_view> parts);
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> parts);

std::string_view verdictWord(Verdict verdict, Language language) noexcept;
std::string_view meaningOf(const CheckInfo& check, Language language) noexcept;
std::string_view meaningOf(const ParameterInfo& parameter, Language language) noexcept;
std::string_view nameOf(CheckGroup group, Language language) noexcept;

// The reason in the language, its numbers as an engineer's sheet writes them (engineeringText:
// four significant digits, an SI prefix), in the result's separator.
std::string reasonText(const CheckResult& result, Language language);
// The reason as a report document holds it: in English with the shortest digits, as the
// command line's documents write it (reasonText(result)); in Chinese as above, as the checks
// window shows it.
std::string documentReasonText(const CheckResult& result, Language language);

// One line that counts the verdicts and names the checks that fail and warn with their reasons,
// the checks that share a reason together, in the order of the table:
// "1 failure: Bpk above Bsat: the core saturates. 3 warnings: Ds_delta use litz or thinner
// strands; Jp, Js above Jmax. 13 ok, 48 info, 20 n/a."
struct SummaryEntry {
    std::string_view name;
    Verdict verdict;
    std::string reason;  // in the language of the line
};
std::string summaryLine(std::span<const SummaryEntry> entries, Language language);
std::string summaryLine(const CheckResults& results, Language language);

// How many checks have each verdict, in the order of Verdict.
std::array<std::size_t, 5> verdictCounts(std::span<const SummaryEntry> entries) noexcept;
// "1 failure, 3 warnings" (or "no failures, no warnings"), for a title.
std::string countsText(std::size_t failures, std::size_t warnings, Language language);

// The fields that a check's formula reads, in the order of the field table (the notation's Lh,
// Aem and fs stand for Lp, Ae and f): those that a front end marks when the check warns or fails.
std::vector<Field> fieldsOf(const CheckInfo& check);

// Every English text that the checks can show through translated(): the meanings, verdict words,
// reason patterns, group names, limit and rule words, the summary's words, and the switching
// period's words and reasons.
std::vector<std::string_view> textsToTranslate();

}  // namespace quenvar
