// What every font of the report names for itself rather than take from the application, so that
// a report drawn inside the window (whose application font sets full hinting) lays its lines out
// as one drawn for quenvar-cli does.
#pragma once

#include <QFont>

namespace quenvar::report {

// Hinting as a font has it by default.
inline constexpr QFont::HintingPreference kReportHinting = QFont::PreferDefaultHinting;

}  // namespace quenvar::report
