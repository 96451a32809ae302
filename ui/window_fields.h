// The field store over a window's edit fields: a field is the window's QLineEdit of the field's
// control name. Texts cross between the core and Qt as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "quenvar/fields.h"

class QLineEdit;
class QWidget;

namespace quenvar::ui {

class WindowFieldStore final : public FieldStore {
  public:
    explicit WindowFieldStore(const QWidget& window) : window_(window) {}

    std::string_view text(Field field) const override;
    // Replaces the whole text, in a read-only field too: read-only bars only the user.
    void setText(Field field, std::string_view text) override;

  private:
    // The field's control; quenvar::Exception when the window has none, so that a command fails
    // at the step that needs it.
    QLineEdit& control(Field field) const;

    const QWidget& window_;
    mutable std::string text_;  // the last text read, as UTF-8
};

}  // namespace quenvar::ui
