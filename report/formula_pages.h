// The pages of formulas are the same in every report of a language, so the build lays them out
// and draws them once for each language (report_formula_pages, a tool of the build) and the
// module carries the drawing: the faces it uses with the character of each of their codes, and
// each page's operators, compressed as the PDF holds them. A report then only copies them, on a
// machine whose faces are the build's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_writer.h"
#include "quenvar/language.h"

namespace quenvar::report {

// The pages of formulas in each language, in the order of Language.
using FormulaPages = std::array<std::vector<PdfPage>, kLanguageCount>;

// The drawing of pages that this thread drew (so their codes are its faces'), as the module
// carries it.
std::string recordingOf(const FormulaPages& pages);

// The pages of a recording, the faces' codes given to this thread's faces as the recording's
// were given. None when this thread has faces already, when a face is not on this machine or is
// not the one the build used, or when the recording is not one.
std::optional<FormulaPages> replayed(std::string_view recording);

// The pages of formulas that the module carries, replayed.
std::optional<FormulaPages> builtInFormulaPages();

}  // namespace quenvar::report
