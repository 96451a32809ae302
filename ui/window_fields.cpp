#include "window_fields.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "quenvar/errors.h"

namespace quenvar::ui {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QLineEdit& WindowFieldStore::field(std::string_view name) const {
    auto* edit = window_.findChild<QLineEdit*>(fromUtf8(name));
    if (edit == nullptr) throw Exception("No edit field named " + std::string(name));
    return *edit;
}

std::string WindowFieldStore::text(std::string_view name) const {
    return field(name).text().toStdString();
}

void WindowFieldStore::setText(std::string_view name, const std::string& text) {
    QLineEdit& edit = field(name);
    edit.setText(fromUtf8(text));
    // Show a new text from its start, as a freshly set edit field does; a long result would
    // otherwise scroll to its last digits.
    edit.setCursorPosition(0);
}

}  // namespace quenvar::ui
