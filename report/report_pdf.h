// Draws a design report as an A4 PDF, laid out by Qt's text layout and written by the report's
// own PDF writer (pdf_writer.h), in the faces of the form, with subsets of them embedded: the
// fields of each panel of the window under its heading, with their labels from the form
// description, then how each result is computed.
#pragma once

#include <QByteArray>

#include <vector>

#include "form_description.h"
#include "pdf_writer.h"
#include "quenvar/language.h"
#include "quenvar/report_document.h"

namespace quenvar::report {

// Needs a QGuiApplication, with the form's faces installed (form_faces.h). Throws
// std::runtime_error when the PDF writer fails.
QByteArray renderPdf(const ReportDocument& content, const form::FormDescription& form);

// The pages of formulas, the same in every report of a language, drawn by this thread; the build
// draws them once (formula_pages.h), and a report draws them only where the build's faces are
// not there.
std::vector<PdfPage> drawFormulaPages(const form::FormDescription& form, Language language);

}  // namespace quenvar::report
