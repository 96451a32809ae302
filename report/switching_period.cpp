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

// The format's properties that carry the period to the drawing.
enum PeriodProperty {
    kDutyCycle = QTextFormat::UserProperty,
    kPrimaryPeak,
    kSecondaryPeak,
    kPeriod,
};

// Device pixels in a point, for a drawing on the device.
qreal pixelsPerPoint(const QPaintDevice* device) {
    return device != nullptr ? device->logicalDpiY() / 72.0 : 96.0 / 72.0;
}

}  // namespace

void SwitchingPeriodDrawing::insert(QTextCursor& cursor, const SwitchingPeriod& period) {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setProperty(kDutyCycle, period.dutyCycle);
    format.setProperty(kPrimaryPeak, period.primaryPeak);
    format.setProperty(kSecondaryPeak, period.secondaryPeak);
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
    const form::PeriodShape period{
        format.doubleProperty(kDutyCycle), format.doubleProperty(kPrimaryPeak),
        format.doubleProperty(kSecondaryPeak), format.doubleProperty(kPeriod)};
    form::drawSwitchingPeriod(*painter, rect, period, words_, faces_, separator_, kReportHinting);
}

}  // namespace quenvar::report
