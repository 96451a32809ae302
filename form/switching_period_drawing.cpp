#include "switching_period_drawing.h"

#include <QColor>
#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPair>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace quenvar::form {

namespace {

// The drawing's size and the places in it, in points.
constexpr qreal kHeadingHeight =
    18;  // its title, drawn with it so that a page break never separates them
constexpr qreal kLabelColumn = 92;  // left of the current axes, for "Ispk = 22.88 A"
constexpr qreal kRightMargin = 28;  // for the arrow of the time axis and its "t"
constexpr qreal kPlotHeight = 62;
constexpr qreal kTitleHeight = 14;  // above each plot, for its name
constexpr qreal kPlotGap = 12;
constexpr qreal kLabelRowHeight = 12;
constexpr qreal kFontPoints = 8;

// Device pixels in a point, for a drawing on the device.
qreal pixelsPerPoint(const QPaintDevice* device) {
    return device != nullptr ? device->logicalDpiY() / 72.0 : 96.0 / 72.0;
}

// The drawing's painter in points, with the drawer's faces.
class PeriodPainter {
  public:
    PeriodPainter(QPainter& painter, const QStringList& faces, QChar separator,
                  QFont::HintingPreference hinting)
        : painter_(painter), separator_(separator) {
        QFont font;
        font.setFamilies(faces);
        font.setPointSizeF(kFontPoints);
        font.setHintingPreference(hinting);
        painter_.setFont(font);
        metrics_ = QFontMetricsF(font, painter_.device());
        scale_ = pixelsPerPoint(painter_.device());
    }

    // A length in points as the device's pixels.
    qreal px(qreal points) const { return points * scale_; }

    // A value for a label: four significant digits are what a drawing can show; the exact
    // values are in the checks' table and under the drawing.
    QString number(double value) const {
        return QString::number(value, 'g', 4).replace(u'.', separator_);
    }

    void line(QPointF from, QPointF to, qreal widthPoints, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(Qt::black, px(widthPoints), style, Qt::FlatCap, Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.drawLine(from, to);
    }

    // An axis from the origin to the end, with an arrow head.
    void axis(QPointF from, QPointF to) {
        line(from, to, 0.6);
        const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF across(-direction.y(), direction.x());
        const QPolygonF head{to, to - direction * px(5) + across * px(2),
                             to - direction * px(5) - across * px(2)};
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::black);
        painter_.drawPolygon(head);
        painter_.setBrush(Qt::NoBrush);
    }

    // The current's triangle: filled light grey so that it reads in print, outlined in black.
    void waveform(const QPolygonF& points, const QPolygonF& area) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(0xDD, 0xDD, 0xDD));
        painter_.drawPolygon(area);
        painter_.setBrush(Qt::NoBrush);
        QPen pen(Qt::black, px(1.4), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.drawPolyline(points);
    }

    // A text placed by one of its corners or edges at a point.
    QRectF textRect(const QString& text, QPointF at, Qt::Alignment alignment) const {
        QRectF box(QPointF(0, 0), QSizeF(metrics_.horizontalAdvance(text), metrics_.height()));
        box.moveTopLeft(at);
        if (alignment & Qt::AlignRight) box.moveRight(at.x());
        if (alignment & Qt::AlignHCenter) box.moveLeft(at.x() - box.width() / 2);
        if (alignment & Qt::AlignBottom) box.moveBottom(at.y());
        if (alignment & Qt::AlignVCenter) box.moveTop(at.y() - box.height() / 2);
        return box;
    }

    void text(const QString& text, const QRectF& box) {
        painter_.setPen(Qt::black);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }

    // A title in bold, at the top left.
    void heading(const QString& text, QPointF at, qreal points) {
        const QFont usual = painter_.font();
        QFont bold = usual;
        bold.setPointSizeF(points);
        bold.setWeight(QFont::Bold);
        painter_.setFont(bold);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(at, QSizeF(px(400), px(points * 2))),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter_.setFont(usual);
    }

  private:
    QPainter& painter_;
    QChar separator_;
    QFontMetricsF metrics_{QFont()};
    qreal scale_ = 1;
};

// The labels under the time axis, each in the first row where it meets no other, so that D·T
// close to 0 or to T leaves every label readable.
void timeLabels(PeriodPainter& draw, const QList<QPair<QString, qreal>>& labels, qreal top,
                const QRectF& bounds) {
    QList<QRectF> placed;
    for (const auto& [text, x] : labels) {
        for (int row = 0;; ++row) {
            QRectF box = draw.textRect(text, QPointF(x, top + draw.px(row * kLabelRowHeight)),
                                       Qt::AlignHCenter | Qt::AlignTop);
            if (box.left() < bounds.left()) box.moveLeft(bounds.left());
            if (box.right() > bounds.right()) box.moveRight(bounds.right());
            const bool free = std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) {
                return other.adjusted(-draw.px(4), 0, draw.px(4), 0).intersects(box);
            });
            if (free || row == 2) {
                draw.text(text, box);
                placed.append(box);
                break;
            }
        }
    }
}

}  // namespace

void drawSwitchingPeriod(QPainter& painter, const QRectF& rect, const PeriodShape& period,
                         const PeriodWords& words, const QStringList& faces, QChar separator,
                         QFont::HintingPreference hinting) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PeriodPainter draw(painter, faces, separator, hinting);

    const qreal left = rect.left() + draw.px(kLabelColumn);
    const qreal right = rect.right() - draw.px(kRightMargin);
    const auto timeAt = [&](double fraction) { return left + fraction * (right - left); };
    const qreal switchOff = timeAt(period.dutyCycle);
    const qreal end = timeAt(1);

    // The two plots share the time axis: the primary's above, the secondary's below.
    draw.heading(words.title, rect.topLeft(), 9);
    const qreal primaryTop = rect.top() + draw.px(kHeadingHeight + kTitleHeight);
    const qreal primaryBase = primaryTop + draw.px(kPlotHeight);
    const qreal secondaryTop = primaryBase + draw.px(kPlotGap + kTitleHeight);
    const qreal secondaryBase = secondaryTop + draw.px(kPlotHeight);
    const qreal peakMargin = draw.px(6);

    struct Plot {
        QString title;
        QString peakName;
        double peak;
        qreal top;
        qreal base;
        bool rising;  // the primary rises while the switch is on; the secondary falls after it
    };
    const std::array<Plot, 2> plots{{
        {words.primary, QStringLiteral("Ipk"), period.primaryPeak, primaryTop, primaryBase, true},
        {words.secondary, QStringLiteral("Ispk"), period.secondaryPeak, secondaryTop, secondaryBase,
         false},
    }};
    for (const Plot& plot : plots) {
        const qreal peakY = plot.top + peakMargin;
        const QPointF origin(left, plot.base);
        const QPointF peak(switchOff, peakY);
        const QPointF foot(switchOff, plot.base);
        const QPointF periodEnd(end, plot.base);
        if (plot.rising) {
            draw.waveform({origin, peak, foot, periodEnd}, {origin, peak, foot});
        } else {
            draw.waveform({origin, foot, peak, periodEnd}, {foot, peak, periodEnd});
        }
        draw.axis(origin, QPointF(left, plot.top - draw.px(kTitleHeight) + draw.px(2)));
        draw.axis(origin, QPointF(rect.right() - draw.px(6), plot.base));
        draw.text(plot.title,
                  draw.textRect(plot.title, QPointF(left + draw.px(6), plot.top - draw.px(12)),
                                Qt::AlignLeft | Qt::AlignTop));
        // Above the arrow: below it stand the labels of the times.
        draw.text(QStringLiteral("t"),
                  draw.textRect(QStringLiteral("t"),
                                QPointF(rect.right() - draw.px(6), plot.base - draw.px(2)),
                                Qt::AlignRight | Qt::AlignBottom));
        // The peak, level with the axis where the label stands.
        draw.line(QPointF(left, peakY), QPointF(switchOff, peakY), 0.5, Qt::DashLine);
        draw.line(QPointF(left - draw.px(3), peakY), QPointF(left, peakY), 0.6);
        const QString peakLabel =
            QStringLiteral("%1 = %2 A").arg(plot.peakName, draw.number(plot.peak));
        draw.text(peakLabel, draw.textRect(peakLabel, QPointF(left - draw.px(5), peakY),
                                           Qt::AlignRight | Qt::AlignVCenter));
        draw.text(QStringLiteral("0"),
                  draw.textRect(QStringLiteral("0"), QPointF(left - draw.px(5), plot.base),
                                Qt::AlignRight | Qt::AlignVCenter));
    }

    // D·T and T, marked through both plots and named under the time axis.
    const qreal markTop = primaryTop;
    const qreal markBottom = secondaryBase + draw.px(3);
    draw.line(QPointF(switchOff, markTop), QPointF(switchOff, markBottom), 0.5, Qt::DashLine);
    draw.line(QPointF(end, markTop), QPointF(end, markBottom), 0.5, Qt::DashLine);
    draw.line(QPointF(left, secondaryBase), QPointF(left, markBottom), 0.6);
    const double microseconds = period.period * 1e6;
    timeLabels(draw,
               {{QStringLiteral("0"), left},
                {QStringLiteral("D·T = %1 µs").arg(draw.number(period.dutyCycle * microseconds)),
                 switchOff},
                {QStringLiteral("T = %1 µs").arg(draw.number(microseconds)), end}},
               markBottom + draw.px(1), rect);
    painter.restore();
}

}  // namespace quenvar::form
