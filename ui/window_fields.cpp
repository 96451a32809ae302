#include "window_fields.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "quenvar/errors.h"

namespace quenvar::ui {

QLineEdit& WindowFieldStore::control(Field field) const {
    const std::string_view name = nameOf(field);
    auto* edit = window_.findChild<QLineEdit*>(QLatin1StringView(name.data(), name.size()));
    if (edit == nullptr) throw Exception("No edit field named " + std::string(name));
    return *edit;
}

std::string_view WindowFieldStore::text(Field field) const {
    text_ = control(field).text().toStdString();
    return text_;
}

void WindowFieldStore::setText(Field field, std::string_view text) {
    QLineEdit& edit = control(field);
    edit.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Show a new text from its start, as a freshly set edit field does; a long result would
    // otherwise scroll to its last digits.
    edit.setCursorPosition(0);
}

}  // namespace quenvar::ui
