#include "report_fonts.h"

#include <QFontDatabase>

#include "form_faces.h"
#include "report_subsets.h"

namespace quenvar::report {

namespace {

// The faces with a subset's family in place of another's, every family in lower case: Qt's
// font lookup makes them so for every run of text it lays out or draws, and a name that is lower
// case already costs it no copy (a tenth of a report's time).
QStringList withSubset(QStringList faces, const char* subset, const char* reportSubset) {
    faces.replace(faces.indexOf(QLatin1StringView(subset)), QLatin1StringView(reportSubset));
    for (QString& face : faces)
        face = face.toLower();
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

const QStringList& reportFieldTextFaces() {
    static const QStringList faces =
        QStringList{QStringLiteral("liberation mono")} + reportTextFaces();
    return faces;
}

void installReportFonts() {
    // A subset that fails to load leaves its characters to the full face that follows it.
    for (const char* subset : kReportSubsetResources)
        QFontDatabase::addApplicationFont(QString::fromLatin1(subset));
}

}  // namespace quenvar::report
