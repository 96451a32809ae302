// One switching period drawn with QPainter: the primary current while the switch conducts, for
// D·T, from its valley at turn-on to its peak; the secondary current after it, from its peak to
// its valley at the end of the reset, which is the end of the period in continuous conduction,
// and earlier in discontinuous conduction, where a dead time follows. The report draws it into
// its PDF and the checks window onto the screen, so that both show the same drawing; each passes
// its own words and faces.
#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace quenvar::form {

// The numbers drawn, in the units of the checks: currents in A, T in s; the words that name them.
struct PeriodShape {
    double dutyCycle;      // the switch conducts for dutyCycle·T
    double resetFraction;  // then the output diode, for resetFraction·T
    double primaryValley;
    double primaryPeak;
    double secondaryPeak;
    double secondaryValley;
    double period;
    bool deadTime;     // the reset ends before T, and is marked (discontinuous conduction)
    QString dutyName;  // of the duty cycle, for "D_ccm·T = 7.692 µs"
    QString mode;      // the line that names the mode, in the drawer's language
};

// The words of the drawing, in the drawer's language (the core's switching_period.h holds their
// English, the catalogue their Chinese); a label's "{}" stands for its value with its unit.
struct PeriodWords {
    QString title;
    QString primary;
    QString secondary;
    QString primaryPeak;
    QString primaryValley;
    QString secondaryPeak;
    QString secondaryValley;
    QString resetEnd;
};

// The height that the drawing takes, in points, whatever its width.
inline constexpr qreal kPeriodDrawingHeightPoints = 254;

// Draws the period into rect on the painter's device, in faces at the hinting given, numbers
// with the separator. Returns the box of each text it wrote, in the device's pixels, so that a
// test can hold them apart.
QList<QRectF> drawSwitchingPeriod(QPainter& painter, const QRectF& rect, const PeriodShape& period,
                                  const PeriodWords& words, const QStringList& faces,
                                  QChar separator, QFont::HintingPreference hinting);

}  // namespace quenvar::form
