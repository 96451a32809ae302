// The report's own texts, in English: headings, column heads, sentences and words that the
// report module writes in the report's language through translated(), its Chinese from the
// catalogue (check_catalogue.cpp). "{}" stands where a name, a number or a text is filled in.
// Every text here is listed in kReportTexts, and reportTextsToTranslate() adds the texts of
// other tables that the report shows; a test fails for any of them without its Chinese. Names,
// units, numbers, formulas, the notation and the sources' titles are not translated.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quenvar::report_texts {

// Under the caption.
inline constexpr std::string_view kMadeBy =
    "Flyback transformer design report, made by {} {} on {}";
inline constexpr std::string_view kSeparatorAndCommands =
    "Decimal separator: \"{}\".  Commands run: {}.";
inline constexpr std::string_view kNone = "none";
// Between the items of a list of names or numbers.
inline constexpr std::string_view kListSeparator = ", ";
inline constexpr std::string_view kCoreAndMaterialChosen = "Core: {}, material: {}.";
inline constexpr std::string_view kCoreChosen = "Core: {}.";
inline constexpr std::string_view kMaterialChosen = "Material: {}.";
inline constexpr std::string_view kChecksAtAGlance = "Checks at a glance: ";
inline constexpr std::string_view kAuthor = "Author: {}";
// A field text shown in part.
inline constexpr std::string_view kShownInPart = " … ({} characters in all)";

// The tables of fields.
inline constexpr std::string_view kField = "Field";
inline constexpr std::string_view kLabel = "Label";
inline constexpr std::string_view kMeaning = "Meaning";
inline constexpr std::string_view kUnit = "Unit";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kSetBy = "Set by";
inline constexpr std::string_view kGiven = "given";
inline constexpr std::string_view kNotComputed = "not computed";

// What the commands met.
inline constexpr std::string_view kProblems = "Failed steps and domain errors";
inline constexpr std::string_view kNoProblem = "None: every command ran to its end.";
inline constexpr std::string_view kDomainError =
    "{}: a square root of a negative number in the step that sets {}";
inline constexpr std::string_view kDomainErrorShowingNan =
    "{}: a square root of a negative number in the step that sets {}, which shows NAN";

// The design checks.
inline constexpr std::string_view kDesignChecks = "Design checks";
inline constexpr std::string_view kDesignChecksIntro =
    "What an engineer verifies once the results are there, computed in double from the field "
    "texts as shown. {} Warnings are marked \"{}\" and failures \"{}\", in bold. The formulas and "
    "their sources follow those of the steps.";
inline constexpr std::string_view kReadEveryResult =
    "They read every result of the design calculation.";
inline constexpr std::string_view kReadNoResult =
    "They read no result of the design calculation, as none was computed in this run: the "
    "checks that need one are n/a.";
inline constexpr std::string_view kReadResultsUpTo =
    "They read the results of design steps 1 to {} only ({} to {}); the later ones were not "
    "computed in this run, and the checks that need them are n/a.";
inline constexpr std::string_view kParametersHeading = "Parameters";
inline constexpr std::string_view kParameter = "Parameter";
inline constexpr std::string_view kFrom = "From";
inline constexpr std::string_view kValue = "Value";
inline constexpr std::string_view kFromCore = "core";
inline constexpr std::string_view kFromMaterial = "material";
inline constexpr std::string_view kFromDefault = "default";
inline constexpr std::string_view kFromDefaultCheck = "default ({})";
inline constexpr std::string_view kNotGiven = "not given";
inline constexpr std::string_view kChecksHeading = "Checks";
inline constexpr std::string_view kCheck = "Check";
inline constexpr std::string_view kVerdict = "Verdict";
inline constexpr std::string_view kLimitAndReason = "Limit; reason";
inline constexpr std::string_view kBeforeReason = "; ";

// The chosen core's and material's facts.
inline constexpr std::string_view kCoreAndMaterial = "Core and material";
inline constexpr std::string_view kCore = "Core";
inline constexpr std::string_view kCoreOfFamily = "{} ({} family)";
inline constexpr std::string_view kEffectiveArea = "Effective area Ae";
inline constexpr std::string_view kLeastArea = "Least area Amin";
inline constexpr std::string_view kPathLength = "Path length le";
inline constexpr std::string_view kVolume = "Volume Ve";
inline constexpr std::string_view kWindingArea = "Winding area Aw";
inline constexpr std::string_view kWindingWidth = "Winding width bw";
inline constexpr std::string_view kMeanTurn = "Mean turn MLT";
inline constexpr std::string_view kWindowHeight = "Window height G";
inline constexpr std::string_view kThermalResistance = "Thermal resistance";
inline constexpr std::string_view kSource = "Source";
inline constexpr std::string_view kNotGivenBySources = "not given by the sources";
inline constexpr std::string_view kMaterial = "Material";
inline constexpr std::string_view kInitialPermeability = "Initial permeability";
inline constexpr std::string_view kBsatAt25 = "Bsat at 25 °C";
inline constexpr std::string_view kBsatAt100 = "Bsat at 100 °C";

// The switching period (its drawing's words are switching_period.h's).
inline constexpr std::string_view kNotDrawn = "Not drawn: {}.";
// After the period in words (switching_period.h): the checks and the field it is drawn from, in a
// mode that mode_low gives, and at the boundary where it gives none.
inline constexpr std::string_view kPeriodDrawnFromTheMode =
    "Drawn from mode_low = {}, D_ccm = {}, D = {}, Ipk = {} A and Ispk = {} A of the checks (the "
    "mean input current at DCVmin is Ipk·D/2, n is Ispk/Ipk) and T = {} s of the field T.";
inline constexpr std::string_view kPeriodDrawnFrom =
    "Drawn from D = {}, Ipk = {} A and Ispk = {} A of the checks and T = {} s of the field T.";

// How each result is computed.
inline constexpr std::string_view kHowResultsAreComputed = "How each result is computed";
inline constexpr std::string_view kHowStepsCompute =
    "Each step reads its fields' texts and rounds each value to a double. It computes in the "
    "extended format (64-bit significand, each operation rounded to nearest, ties to even), in "
    "the order that the brackets give, rounds the result to a double and writes it with 15 "
    "significant digits. The argument a of a square root is rounded to a double first. Later "
    "steps read earlier results back from their texts. A step that fails ends its command; its "
    "field and the later ones keep their texts.";
inline constexpr std::string_view kStep = "Step";
inline constexpr std::string_view kSets = "Sets";
inline constexpr std::string_view kFormula = "Formula";
inline constexpr std::string_view kConstants = "Constants";
inline constexpr std::string_view kConstantsUsed =
    "Each decimal constant is the double nearest to it, used without change in the extended "
    "format. The others ({}) are exact.";
inline constexpr std::string_view kWritten = "Written";
inline constexpr std::string_view kValueUsedExactly = "Value used, exactly";
inline constexpr std::string_view kBits = "Bits";

// How each check is computed.
inline constexpr std::string_view kHowChecksAreComputed = "How each check is computed";
inline constexpr std::string_view kHowChecksCompute =
    "Each check reads the field texts as shown, each with StrToFloat in the decimal separator "
    "and rounded to a double, and the parameters the same way, and computes in double. ";
inline constexpr std::string_view kCheckEntry = "  {} ({}): {}. Verdict: {}.";
inline constexpr std::string_view kSourceOfCheck = "Source: {}";

// The design method (design_method.h holds its rows).
inline constexpr std::string_view kDesignMethodHeading = "Design method";
inline constexpr std::string_view kDesignMethodIntro =
    "The ten results are a first cut, computed as the form has always computed them. The design "
    "checks keep them and correct their assumptions beside them:";
inline constexpr std::string_view kFirstCut = "The first cut";
inline constexpr std::string_view kTheChecks = "The checks";

// Each page's footer, and the PDF's own title when the report has none.
inline constexpr std::string_view kFooter = "{} · page {} of {}";
inline constexpr std::string_view kDocumentTitle = "{} design report";

// The window as a report's maker, and the advice that a failure's description ends with in its
// reports, where a text that the separator explains is typed again.
inline constexpr std::string_view kWindowMaker = "the Quenvar window";
inline constexpr std::string_view kTypeThemAgain = ", so type them again with '{}'";

inline constexpr std::array kReportTexts{
    kMadeBy,
    kSeparatorAndCommands,
    kNone,
    kListSeparator,
    kCoreAndMaterialChosen,
    kCoreChosen,
    kMaterialChosen,
    kChecksAtAGlance,
    kAuthor,
    kShownInPart,
    kField,
    kLabel,
    kMeaning,
    kUnit,
    kText,
    kSetBy,
    kGiven,
    kNotComputed,
    kProblems,
    kNoProblem,
    kDomainError,
    kDomainErrorShowingNan,
    kDesignChecks,
    kDesignChecksIntro,
    kReadEveryResult,
    kReadNoResult,
    kReadResultsUpTo,
    kParametersHeading,
    kParameter,
    kFrom,
    kValue,
    kFromCore,
    kFromMaterial,
    kFromDefault,
    kFromDefaultCheck,
    kNotGiven,
    kChecksHeading,
    kCheck,
    kVerdict,
    kLimitAndReason,
    kBeforeReason,
    kCoreAndMaterial,
    kCore,
    kCoreOfFamily,
    kEffectiveArea,
    kLeastArea,
    kPathLength,
    kVolume,
    kWindingArea,
    kWindingWidth,
    kMeanTurn,
    kWindowHeight,
    kThermalResistance,
    kSource,
    kNotGivenBySources,
    kMaterial,
    kInitialPermeability,
    kBsatAt25,
    kBsatAt100,
    kNotDrawn,
    kPeriodDrawnFromTheMode,
    kPeriodDrawnFrom,
    kHowResultsAreComputed,
    kHowStepsCompute,
    kStep,
    kSets,
    kFormula,
    kConstants,
    kConstantsUsed,
    kWritten,
    kValueUsedExactly,
    kBits,
    kHowChecksAreComputed,
    kHowChecksCompute,
    kCheckEntry,
    kSourceOfCheck,
    kDesignMethodHeading,
    kDesignMethodIntro,
    kFirstCut,
    kTheChecks,
    kFooter,
    kDocumentTitle,
    kWindowMaker,
    kTypeThemAgain,
};

}  // namespace quenvar::report_texts

namespace quenvar {

// Every English text that a report can show through translated() beside the checks' own
// (textsToTranslate): the texts above, the fields' meanings and the design method's rows.
std::vector<std::string_view> reportTextsToTranslate();

}  // namespace quenvar
