// The faces that the form asks for are Windows faces. They are mapped to faces from Debian's font
// packages (fonts-liberation2, fonts-noto-cjk), so that the window, the report and the web page
// look the same on every machine that has them and Chinese text always finds a face that holds
// it. The Chinese faces come first as subsets that hold the form's characters (built in), then in
// full.
#pragma once

#include <QString>
#include <QStringList>

#include "form_subsets.h"

namespace quenvar::form {

// The faces that the form description names: the sans face of the form, its labels and buttons,
// and the Song-style serif face of the headings.
inline const QString kFormFace = QStringLiteral("MS Sans Serif");
inline const QString kHeadingFace = QStringLiteral("宋体");

// The installed faces that stand in for them, tried in order for every character: Latin, then
// Chinese, then anything else.
inline const QStringList kFormFaces = {
    QStringLiteral("Liberation Sans"), QLatin1StringView(kSansSubsetFamily),
    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")};
inline const QStringList kHeadingFaces = {QLatin1StringView(kSerifSubsetFamily),
                                          QStringLiteral("Noto Serif CJK SC"),
                                          QStringLiteral("Noto Sans CJK SC")};

// Registers the built-in subsets with Qt's font database (library quenvar::form_subsets, which
// holds them). Must run once, before anything is drawn in the form's faces.
void installFormFonts();

}  // namespace quenvar::form
