#include "switching_period.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>

#include "report_fonts.h"
#include "switching_period_drawing.h"

namespace quenvar::report {

namespace {

// The format's properties that carry the period to the drawing, in the order of SwitchingPeriod.
enum PeriodProperty {
    kMode = QTextFormat::UserProperty,
    kModeRatio,
    kDutyCycle,
    kResetFraction,
    kPrimaryValley,
    kPrimaryPeak,
    kSecondaryPeak,
    kSecondaryValley,
    kPeriod,
};

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Device pixels in a point, for a drawing on the device.
qreal pixelsPerPoint(const QPaintDevice* device) {
    return device != nullptr ? device->logicalDpiY() / 72.0 : 96.0 / 72.0;
}

}  // namespace

void SwitchingPeriodDrawing::insert(QTextCursor& cursor, const SwitchingPeriod& period) {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setProperty(kMode, static_cast<int>(period.mode));
    format.setProperty(kModeRatio, period.modeRatio);
    format.setProperty(kDutyCycle, period.dutyCycle);
    format.setProperty(kResetFraction, period.resetFraction);
    format.setProperty(kPrimaryValley, period.primaryValley);
    format.setProperty(kPrimaryPeak, period.primaryPeak);
    format.setProperty(kSecondaryPeak, period.secondaryPeak);
    format.setProperty(kSecondaryValley, period.secondaryValley);
    format.setProperty(kPeriod, period.period);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

QSizeF SwitchingPeriodDrawing::intrinsicSize(QTextDocument* document, int, const QTextFormat&) {
    const qreal scale = pixelsPerPoint(document->documentLayout()->paintDevice());
    // As wide as the page's text, which is known once the document is laid out on its pages.
    const qreal width =
        document->pageSize().width() > 0 ? document->pageSize().width() : 480 * scale;
    return {width, form::kPeriodDrawingHeightPoints * scale};
}

void SwitchingPeriodDrawing::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                        const QTextFormat& format) {
    const SwitchingPeriod period{static_cast<PeriodMode>(format.intProperty(kMode)),
                                 format.doubleProperty(kModeRatio),
                                 format.doubleProperty(kDutyCycle),
                                 format.doubleProperty(kResetFraction),
                                 format.doubleProperty(kPrimaryValley),
                                 format.doubleProperty(kPrimaryPeak),
                                 format.doubleProperty(kSecondaryPeak),
                                 format.doubleProperty(kSecondaryValley),
                                 format.doubleProperty(kPeriod)};
    const form::PeriodShape shape{period.dutyCycle,
                                  period.resetFraction,
                                  period.primaryValley,
                                  period.primaryPeak,
                                  period.secondaryPeak,
                                  period.secondaryValley,
                                  period.period,
                                  period.mode == PeriodMode::discontinuous,
                                  toQString(dutyCycleName(period)),
                                  toQString(modeLine(period, separator_, language_))};
    form::drawSwitchingPeriod(*painter, rect, shape, words_, faces_, QChar::fromLatin1(separator_),
                              kReportHinting);
}

}  // namespace quenvar::report
