// The report's faces, and what every font of the report names for itself rather than take from
// the application, so that a report drawn inside the window (whose application font sets full
// hinting) lays its lines out as one drawn for quenvar-cli does.
#pragma once

#include <QFont>
#include <QStringList>

namespace quenvar::report {

// Hinting as a font has it by default.
inline constexpr QFont::HintingPreference kReportHinting = QFont::PreferDefaultHinting;

// The faces of the report: the window's (form_faces.h), with the report's own Chinese subsets in
// place of the window's. The report's hold every Chinese character that a report of either
// language can show (the form's and the catalogue's), and they are built into the module, so
// that a report needs no Chinese face on the machine that makes it. Both languages draw in the
// same faces: Qt keeps one font engine for a first face and size, with whatever faces stood
// behind it the first time, so two lists with the same first face would share one.
const QStringList& reportTextFaces();
// The panels' headings, in the form's serif face.
const QStringList& reportHeadingFaces();
// Field texts, in the monospaced Liberation face with the text faces behind it for what that face
// lacks.
const QStringList& reportFieldTextFaces();

// Registers the report's subsets with Qt's font database; once a process, before a report is
// drawn, whether the window's faces are installed or not.
void installReportFonts();

}  // namespace quenvar::report
