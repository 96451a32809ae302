#include "label_sizes.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace quenvar::ui {

namespace {

// Room around the label on the canvas, for a text that reaches past the label's edges: more
// than any face reaches beyond the box of its line.
constexpr int kRoom = 16;

// A canvas on which labels draw their texts one after another, so that a whole form needs one
// image and one painter.
class InkCanvas {
  public:
    explicit InkCanvas(QSize largest)
        : image_(largest.grownBy(QMargins(kRoom, kRoom, kRoom, kRoom)),
                 QImage::Format_ARGB32_Premultiplied),
          painter_(&image_) {
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
    }

    // The pixels that the label's text covers when the label has the given size and nothing is
    // cut, relative to the label's top-left corner.
    QRect ink(const QLabel& label, QSize size) {
        const QRect area(QPoint(0, 0), size.grownBy(QMargins(kRoom, kRoom, kRoom, kRoom)));
        if (area.width() > image_.width() || area.height() > image_.height()) {
            InkCanvas larger(area.size());
            return larger.ink(label, size);
        }
        painter_.fillRect(area, Qt::transparent);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.save();
        painter_.setFont(label.font());
        painter_.translate(kRoom, kRoom);
        const QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(label.contentsMargins());
        // As QLabel paints a plain text, without the clipping to its rectangle.
        label.style()->drawItemText(&painter_, contents, int(label.alignment()) | Qt::TextDontClip,
                                    label.palette(), true, label.text(), QPalette::WindowText);
        painter_.restore();
        painter_.setCompositionMode(QPainter::CompositionMode_Source);

        int left = area.width();
        int right = -1;
        int top = area.height();
        int bottom = -1;
        for (int y = 0; y < area.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                if (qAlpha(line[x]) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return QRect();
        return QRect(QPoint(left - kRoom, top - kRoom), QPoint(right - kRoom, bottom - kRoom));
    }

  private:
    QImage image_;
    QPainter painter_;
};

}  // namespace

void fitLabelsToTheirTexts(QWidget& form) {
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    QSize largest;
    for (const QLabel* label : labels)
        largest = largest.expandedTo(label->size());
    InkCanvas canvas(largest + QSize(kRoom, kRoom));
    for (QLabel* label : labels) {
        QSize size = label->size();
        // A vertically centred text moves down by half of what the height grows, so the height
        // grows a pixel at a time until the text fits.
        for (int attempt = 0; attempt < kRoom; ++attempt) {
            const QRect ink = canvas.ink(*label, size);
            const QSize before = size;
            if (ink.right() >= size.width()) size.setWidth(ink.right() + 1);
            if (!ink.isEmpty() && (ink.top() < 0 || ink.bottom() >= size.height()))
                size.setHeight(size.height() + 1);
            if (size == before) break;
        }
        label->resize(size);
    }
}

}  // namespace quenvar::ui
