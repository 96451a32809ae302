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
constexpr qreal kModeLineHeight = 12;  // the line that names the mode, under the title
constexpr qreal kLabelColumn = 100;    // left of the current axes, for "ip valley = 1.234 A"
constexpr qreal kRightMargin = 28;     // for the arrow of the time axis and its "t"
constexpr qreal kPlotHeight = 62;
constexpr qreal kTitleHeight = 14;  // above each plot, for its name
constexpr qreal kPlotGap = 12;
constexpr qreal kPeakMargin = 6;  // between a plot's peak and its top
constexpr qreal kMarkBelow = 3;   // how far the marks of the times reach below the last plot
constexpr qreal kLabelRowHeight = 12;
// 0, D·T, the end of the reset and T: each may meet each other one when the times lie close.
constexpr int kLabelRows = 4;
constexpr qreal kFontPoints = 8;

static_assert(kHeadingHeight + kModeLineHeight + 2 * (kTitleHeight + kPlotHeight) + kPlotGap +
                      kMarkBelow + 1 + kLabelRows * kLabelRowHeight + 8 ==
                  kPeriodDrawingHeightPoints,
              "the drawing's height holds its parts and a margin");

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

    qreal textHeight() const { return metrics_.height(); }

    void text(const QString& text, const QRectF& box) {
        painter_.setPen(Qt::black);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        boxes_.append(box);
    }

    // A title in bold, at the top left.
    void heading(const QString& text, QPointF at, qreal points) {
        const QFont usual = painter_.font();
        QFont bold = usual;
        bold.setPointSizeF(points);
        bold.setWeight(QFont::Bold);
        painter_.setFont(bold);
        painter_.setPen(Qt::black);
        const QFontMetricsF metrics(bold, painter_.device());
        const QRectF box(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        boxes_.append(box);
        painter_.setFont(usual);
    }

    // The boxes of the texts written so far.
    const QList<QRectF>& boxes() const { return boxes_; }

  private:
    QPainter& painter_;
    QChar separator_;
    QFontMetricsF metrics_{QFont()};
    qreal scale_ = 1;
    QList<QRectF> boxes_;
};

// The labels under the time axis, each in the first row where it meets no other, so that times
// close to one another leave every label readable.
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
            if (free || row == kLabelRows - 1) {
                draw.text(text, box);
                placed.append(box);
                break;
            }
        }
    }
}

// One plot: a current over the period, with its axes, its name and the values of its peak and
// valley beside the current axis.
struct Plot {
    QString title;
    QString peakLabel;    // with its value
    QString valleyLabel;  // with its value; empty where the valley is 0
    double valleyShare;   // the valley over the peak
    qreal top;
    qreal base;
    bool primary;  // rises while the switch conducts; the secondary falls after it
};

// The labels left of the current axis, each at the height of its value: the peak, the valley and
// 0. A valley close to either end is moved just clear of its label, its mark staying in place.
void valueLabels(PeriodPainter& draw, const Plot& plot, qreal left, qreal peakY, qreal valleyY) {
    const auto labelAt = [&](const QString& text, qreal y) {
        draw.line(QPointF(left - draw.px(3), y), QPointF(left, y), 0.6);
        return draw.textRect(text, QPointF(left - draw.px(5), y),
                             Qt::AlignRight | Qt::AlignVCenter);
    };
    draw.text(plot.peakLabel, labelAt(plot.peakLabel, peakY));
    const QString zero = QStringLiteral("0");
    draw.text(zero, draw.textRect(zero, QPointF(left - draw.px(5), plot.base),
                                  Qt::AlignRight | Qt::AlignVCenter));
    if (plot.valleyLabel.isEmpty()) return;
    const qreal clear = draw.textHeight() + draw.px(1);
    QRectF box = labelAt(plot.valleyLabel, valleyY);
    // Below the peak's label first: a plot is always tall enough for the three.
    box.moveTop(
        std::max(std::min(box.top(), plot.base - clear / 2 - box.height()), peakY + clear / 2));
    draw.text(plot.valleyLabel, box);
}

}  // namespace

QList<QRectF> drawSwitchingPeriod(QPainter& painter, const QRectF& rect, const PeriodShape& period,
                                  const PeriodWords& words, const QStringList& faces,
                                  QChar separator, QFont::HintingPreference hinting) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PeriodPainter draw(painter, faces, separator, hinting);

    const qreal left = rect.left() + draw.px(kLabelColumn);
    const qreal right = rect.right() - draw.px(kRightMargin);
    const auto timeAt = [&](double fraction) { return left + fraction * (right - left); };
    const qreal switchOff = timeAt(period.dutyCycle);
    const qreal resetEnd =
        period.deadTime ? timeAt(period.dutyCycle + period.resetFraction) : timeAt(1);
    const qreal end = timeAt(1);

    // The two plots share the time axis: the primary's above, the secondary's below.
    draw.heading(words.title, rect.topLeft(), 9);
    draw.text(period.mode,
              draw.textRect(period.mode, rect.topLeft() + QPointF(0, draw.px(kHeadingHeight)),
                            Qt::AlignLeft | Qt::AlignTop));
    const qreal primaryTop = rect.top() + draw.px(kHeadingHeight + kModeLineHeight + kTitleHeight);
    const qreal primaryBase = primaryTop + draw.px(kPlotHeight);
    const qreal secondaryTop = primaryBase + draw.px(kPlotGap + kTitleHeight);
    const qreal secondaryBase = secondaryTop + draw.px(kPlotHeight);

    const auto label = [&](const QString& pattern, double amperes) {
        return QString(pattern).replace(QStringLiteral("{}"),
                                        draw.number(amperes) + QStringLiteral(" A"));
    };
    const auto valleyLabel = [&](const QString& pattern, double amperes) {
        return amperes > 0 ? label(pattern, amperes) : QString();
    };
    const std::array<Plot, 2> plots{{
        {words.primary, label(words.primaryPeak, period.primaryPeak),
         valleyLabel(words.primaryValley, period.primaryValley),
         period.primaryValley / period.primaryPeak, primaryTop, primaryBase, true},
        {words.secondary, label(words.secondaryPeak, period.secondaryPeak),
         valleyLabel(words.secondaryValley, period.secondaryValley),
         period.secondaryValley / period.secondaryPeak, secondaryTop, secondaryBase, false},
    }};
    for (const Plot& plot : plots) {
        const qreal peakY = plot.top + draw.px(kPeakMargin);
        const qreal valleyY = plot.base - plot.valleyShare * (plot.base - peakY);
        const QPointF origin(left, plot.base);
        const QPointF periodEnd(end, plot.base);
        if (plot.primary) {
            // From the valley at turn-on to the peak at turn-off, then off.
            const QPointF start(left, valleyY), peak(switchOff, peakY), foot(switchOff, plot.base);
            draw.waveform({origin, start, peak, foot, periodEnd}, {origin, start, peak, foot});
        } else {
            // Off until turn-off, then from the peak down to the valley at the end of the reset.
            const QPointF foot(switchOff, plot.base), peak(switchOff, peakY);
            const QPointF valley(resetEnd, valleyY), drop(resetEnd, plot.base);
            draw.waveform({origin, foot, peak, valley, drop, periodEnd},
                          {foot, peak, valley, drop});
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
        // The peak and the valley, level with the axis where their labels stand.
        draw.line(QPointF(left, peakY), QPointF(switchOff, peakY), 0.5, Qt::DashLine);
        if (!plot.primary && !plot.valleyLabel.isEmpty())
            draw.line(QPointF(left, valleyY), QPointF(resetEnd, valleyY), 0.5, Qt::DashLine);
        valueLabels(draw, plot, left, peakY, valleyY);
    }

    // D·T, the end of the reset where a dead time follows it, and T, marked through both plots
    // and named under the time axis.
    const qreal markTop = primaryTop;
    const qreal markBottom = secondaryBase + draw.px(kMarkBelow);
    draw.line(QPointF(switchOff, markTop), QPointF(switchOff, markBottom), 0.5, Qt::DashLine);
    if (period.deadTime)
        draw.line(QPointF(resetEnd, markTop), QPointF(resetEnd, markBottom), 0.5, Qt::DashLine);
    draw.line(QPointF(end, markTop), QPointF(end, markBottom), 0.5, Qt::DashLine);
    draw.line(QPointF(left, secondaryBase), QPointF(left, markBottom), 0.6);
    const double microseconds = period.period * 1e6;
    const auto time = [&](double fraction) {
        return draw.number(fraction * microseconds) + QStringLiteral(" µs");
    };
    QList<QPair<QString, qreal>> times{
        {QStringLiteral("0"), left},
        {QStringLiteral("%1·T = %2").arg(period.dutyName, time(period.dutyCycle)), switchOff}};
    if (period.deadTime) {
        times.append(
            {QString(words.resetEnd)
                 .replace(QStringLiteral("{}"), time(period.dutyCycle + period.resetFraction)),
             resetEnd});
    }
    times.append({QStringLiteral("T = %1").arg(time(1)), end});
    timeLabels(draw, times, markBottom + draw.px(1), rect);
    painter.restore();
    return draw.boxes();
}

}  // namespace quenvar::form
