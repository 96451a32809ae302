// A drawing of one switching period for the report, in the mode that the checks give
// (quenvar/switching_period.h): drawn with QPainter as an object in the text document, so that
// the PDF holds it as lines and text, crisp at any scale.
#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <utility>

#include "quenvar/language.h"
#include "quenvar/switching_period.h"
#include "switching_period_drawing.h"

namespace quenvar::report {

// Draws the periods that insert() puts into a document whose layout has it registered for
// kObjectType. The labels write numbers with the report's decimal separator, and its words in
// the report's language (words holds them; the line of the mode is the core's).
class SwitchingPeriodDrawing : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;

    SwitchingPeriodDrawing(QStringList faces, char separator, Language language,
                           form::PeriodWords words)
        : faces_(std::move(faces)),
          separator_(separator),
          language_(language),
          words_(std::move(words)) {}

    // Puts the drawing of the period at the cursor, as one character of its own.
    static void insert(QTextCursor& cursor, const SwitchingPeriod& period);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

  private:
    QStringList faces_;
    char separator_;
    Language language_;
    form::PeriodWords words_;
};

}  // namespace quenvar::report
