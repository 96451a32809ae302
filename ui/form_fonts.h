// The faces that the form asks for are Windows faces. They are mapped to faces from Debian's font
// packages (fonts-liberation2, fonts-noto-cjk), so that the window looks the same on every
// machine that has them and Chinese text always finds a face that holds it. The Chinese faces come
// first as subsets that hold the form's characters (built into the program), then in full.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quenvar::ui {

// The faces that the form description names: the sans face of the form, its labels and buttons,
// and the Song-style serif face of the headings.
inline const QString kFormFace = QStringLiteral("MS Sans Serif");
inline const QString kHeadingFace = QStringLiteral("宋体");

// The installed faces that stand in for them, tried in order for every character: Latin, then
// Chinese, then anything else.
inline const QStringList kFormFaces = {
    QStringLiteral("Liberation Sans"), QStringLiteral("Quenvar Sans CJK"),
    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")};
inline const QStringList kHeadingFaces = {QStringLiteral("Quenvar Serif CJK"),
                                          QStringLiteral("Noto Serif CJK SC"),
                                          QStringLiteral("Noto Sans CJK SC")};

// Registers the built-in subsets. Must run once, before the form is created.
void installFormFonts();

// Asks for the installed faces wherever the form names its own: a face that is not installed
// would first be looked up in vain, and its substitutes after it, on every font that uses it.
void useInstalledFaces(QWidget& form);

// Gives every font of the form that has a point size the pixel size of that point size at the 96
// pixels per inch for which the form was laid out: 8 pt is 11 px, 12 pt 16 px, 22 pt 29 px. The
// form's places and sizes are in those pixels too, so texts and controls keep their proportions
// on every screen. (A form description holds point sizes only.)
void usePixelSizes(QWidget& form);

}  // namespace quenvar::ui
