#include "form_language.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "quenvar/fields.h"

namespace quenvar::ui {

namespace {

// The translation of one of the form's texts, or a null string when the installed translators
// have none. The context is the form's class, as Qt's own tools would name it.
QString translationOf(const QWidget& form, const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    const QByteArray source = text.toUtf8();
    const QString translated =
        QCoreApplication::translate(form.metaObject()->className(), source.constData());
    return translated == text ? QString() : translated;
}

QString capitalised(std::string_view text) {
    QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (!result.isEmpty()) result[0] = result[0].toUpper();
    return result;
}

// A heading, a label of the form itself rather than of a panel, that its translation made wider
// than its place, is centred over the panel below it, so that it does not run off to one side.
void centreOverPanelBelow(QWidget& form, QLabel& heading) {
    const QWidget* below = nullptr;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == &heading || qobject_cast<QLabel*>(child) != nullptr) continue;
        const QRect place = child->geometry();
        if (place.top() < heading.geometry().bottom() || place.left() > heading.x() ||
            place.right() < heading.x())
            continue;
        if (below == nullptr || place.top() < below->geometry().top()) below = child;
    }
    if (below != nullptr)
        heading.move(below->geometry().center().x() - heading.width() / 2, heading.y());
}

}  // namespace

int translateFormTexts(QWidget& form, const FieldEdits& fields) {
    int translated = 0;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        const QString text = translationOf(form, label->text());
        if (text.isNull()) continue;
        label->setText(text);
        // As the form's labels size themselves to their texts: the width of the text, the
        // height of the form's label.
        const int width = QFontMetrics(label->font()).horizontalAdvance(text);
        const bool wider = width > label->width();
        label->resize(width, label->height());
        if (wider && label->parentWidget() == &form) centreOverPanelBelow(form, *label);
        ++translated;
    }
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        const QString text = translationOf(form, button->text());
        if (text.isNull()) continue;
        button->setText(text);
        ++translated;
    }
    if (translated == 0) return 0;
    for (const FieldInfo& field : kFields)
        fields[indexOf(field.id)]->setAccessibleName(capitalised(field.meaning));
    return translated;
}

}  // namespace quenvar::ui
