// One switching period drawn with QPainter: the primary current ramps from 0 to Ipk while the
// switch is on, for D·T; then the secondary current falls from Ispk to 0 over the rest of the
// period, (1 − D)·T, the triangles of the boundary of discontinuous mode that the design checks
// assume. The report draws it into its PDF and the checks window onto the screen, so that both
// show the same drawing; each passes its own words and faces.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace quenvar::form {

// The numbers drawn, in the units of the checks: D, Ipk and Ispk in A, T in s.
struct PeriodShape {
    double dutyCycle;
    double primaryPeak;
    double secondaryPeak;
    double period;
};

// The words of the drawing, in the drawer's language (the core's switching_period.h holds their
// English, the catalogue their Chinese).
struct PeriodWords {
    QString title;
    QString primary;
    QString secondary;
};

// The height that the drawing takes, in points, whatever its width.
inline constexpr qreal kPeriodDrawingHeightPoints = 228;

// Draws the period into rect on the painter's device, in faces at the hinting given, numbers
// with the separator.
void drawSwitchingPeriod(QPainter& painter, const QRectF& rect, const PeriodShape& period,
                         const PeriodWords& words, const QStringList& faces, QChar separator,
                         QFont::HintingPreference hinting);

}  // namespace quenvar::form
