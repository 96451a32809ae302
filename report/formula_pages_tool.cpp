// Build tool of the report module: draws the pages of formulas, the same in every report, once,
// and writes their drawing for the module to carry (formula_pages.h).
//
//   report_formula_pages FORM.ui OUT
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "form_description.h"
#include "formula_pages.h"
#include "report_fonts.h"
#include "report_pdf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: report_formula_pages FORM.ui OUT\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    try {
        quenvar::report::installReportFonts();
        const quenvar::form::FormDescription form =
            quenvar::form::FormDescription::read(QString::fromLocal8Bit(argv[1]));
        quenvar::report::FormulaPages pages;
        for (std::size_t language = 0; language < pages.size(); ++language)
            pages[language] =
                quenvar::report::drawFormulaPages(form, static_cast<quenvar::Language>(language));
        const std::string recording = quenvar::report::recordingOf(pages);
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(recording.data(), qint64(recording.size())) != qint64(recording.size()))
            throw std::runtime_error("cannot write " + out.fileName().toStdString());
    } catch (const std::exception& problem) {
        std::fprintf(stderr, "report_formula_pages: %s\n", problem.what());
        return 1;
    }
    return 0;
}
