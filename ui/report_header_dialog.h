// The dialog that asks for the texts that head a report: its title, its author and notes, as
// quenvar-cli's --title, --author and --notes give them.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "quenvar/report_header.h"

class QLineEdit;
class QPlainTextEdit;

namespace quenvar::ui {

// The texts by place in kHeaderItemNames: title, author, notes.
using HeaderFields = std::array<QString, kHeaderItemNames.size()>;

class ReportHeaderDialog final : public QDialog {
    Q_OBJECT

  public:
    // Shows the texts given; notes keep their line breaks.
    ReportHeaderDialog(const HeaderFields& given, QWidget* parent);

    // The texts as the user left them; a text not edited is the one given, as it was given (a
    // line edit would have dropped its line breaks, and the notes' box its carriage returns).
    HeaderFields texts() const;

  private:
    HeaderFields given_;
    QLineEdit* title_;
    QLineEdit* author_;
    QPlainTextEdit* notes_;
};

}  // namespace quenvar::ui
