// The words of the page's "Design checks" panel around the checks' own texts (its headings,
// column heads, the labels of the selected check's facts, its notes) and of the file buttons
// beside it, in English. Their Chinese is the catalogue's (check_catalogue.cpp), beside every
// other text of the checks: textsToTranslate() lists them, so that a test holds each to it.
#pragma once

#include <array>
#include <string_view>

namespace quenvar::panel {

// Written by the core's panel (web/core/checks_panel.cpp) as the checks change.
inline constexpr std::string_view kNotANumber = "not a number: the default is used";
inline constexpr std::string_view kNoneUsed = "{}: none is used";  // why a name is no core
inline constexpr std::string_view kNoDefault = "none";
inline constexpr std::string_view kNotDrawn = "Not drawn: {}";
// The switching period in words is the core's (switching_period.h).
inline constexpr std::array<std::string_view, 4> kCoreTexts{kNotANumber, kNoneUsed, kNoDefault,
                                                            kNotDrawn};

// Written into the page by its build tool in both languages, where web/page.html.in marks them
// (the tool holds the two to each other: no marked text outside this list, none unused).
inline constexpr std::array<std::string_view, 22> kPageTexts{
    "Design checks",
    "Parameters: an empty input takes the default",
    "Switching period",
    "(F6 moves between the form and this panel)",
    "Up, Down, Home and End select a check.",
    // the table's column heads, which name the selected check's facts too
    "check",
    "value",
    "unit",
    "verdict",
    "reason",
    // the facts of the selected check that the table leaves to its pane (and to print)
    "meaning",
    "limit",
    "formula",
    "verdict rule",
    "source",
    "The selected check",
    "Select a check to read its meaning, formula, source and limit.",
    "notation of the formulas",
    // the design file's buttons
    "Design file",
    "Save design",
    "Open design…",
    "Print",
};

}  // namespace quenvar::panel
