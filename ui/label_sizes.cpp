#include "label_sizes.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace quenvar::ui {

namespace {

// Room around the label on the canvas, for a text that reaches past the label's edges.
constexpr int kRoom = 32;

}  // namespace

QRect inkOfText(const QLabel& label, QSize size) {
    QImage canvas(size.grownBy(QMargins(kRoom, kRoom, kRoom, kRoom)),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(label.font());
        painter.translate(kRoom, kRoom);
        const QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(label.contentsMargins());
        // As QLabel paints a plain text, without the clipping to its rectangle.
        label.style()->drawItemText(&painter, contents, int(label.alignment()) | Qt::TextDontClip,
                                    label.palette(), true, label.text(), QPalette::WindowText);
    }
    int left = canvas.width();
    int right = -1;
    int top = canvas.height();
    int bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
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

void fitLabelsToTheirTexts(QWidget& form) {
    for (QLabel* label : form.findChildren<QLabel*>()) {
        QSize size = label->size();
        // A vertically centred text moves down by half of what the height grows, so the height
        // grows a pixel at a time until the text fits.
        for (int attempt = 0; attempt < kRoom; ++attempt) {
            const QRect ink = inkOfText(*label, size);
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
