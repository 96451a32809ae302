// The field store over a window's edit fields: the field of a control name is the window's
// QLineEdit of that object name. Texts cross between the core and Qt as UTF-8.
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

    std::string text(std::string_view name) const override;
    // Replaces the whole text, in a read-only field too: read-only bars only the user.
    void setText(std::string_view name, const std::string& text) override;

  private:
    // The field of that name; quenvar::Exception when the window has none.
    QLineEdit& field(std::string_view name) const;

    const QWidget& window_;
};

}  // namespace quenvar::ui
