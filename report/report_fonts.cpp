#include "report_fonts.h"

#include <QFontDatabase>

#include "form_faces.h"
#include "report_subsets.h"

namespace quenvar::report {

namespace {

// The faces with a subset's family in place of another's.
QStringList withSubset(QStringList faces, const char* subset, const char* reportSubset) {
    faces.replace(faces.indexOf(QLatin1StringView(subset)), QLatin1StringView(reportSubset));
    return faces;
}

}  // namespace

const QStringList& reportTextFaces() {
    static const QStringList faces =
        withSubset(form::kFormFaces, form::kSansSubsetFamily, kReportSansSubsetFamily);
    return faces;
}

const QStringList& reportHeadingFaces() {
    static const QStringList faces =
        withSubset(form::kHeadingFaces, form::kSerifSubsetFamily, kReportSerifSubsetFamily);
    return faces;
}

void installReportFonts() {
    // A subset that fails to load leaves its characters to the full face that follows it.
    for (const char* subset : kReportSubsetResources)
        QFontDatabase::addApplicationFont(QString::fromLatin1(subset));
}

}  // namespace quenvar::report
