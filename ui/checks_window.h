// The window of the design checks (F2), read as an engineer's sheet: a summary line that counts
// the verdicts and names what warns or fails; the checks in their groups, each value in four
// significant digits with its unit (the full digits on hover and in a copy) and its verdict as a
// mark, a word and a colour; the meaning, formula, source and limit of the selected check beside
// them; the switching period drawn as the report draws it; and the parameters as a form to type
// in. Its texts follow the window's language: Qt's translations for its own words, the checks'
// catalogue for the checks' texts. It shows what it is handed; the form's actions hand it the
// design of each press.
#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <variant>

#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/design_file.h"
#include "quenvar/language.h"
#include "quenvar/switching_period.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quenvar::ui {

class PeriodView;

// The language of the window's own texts: Chinese, the form's, unless a translation of them
// into another language is installed (--language en).
Language windowLanguage();

class ChecksWindow final : public QWidget {
    Q_OBJECT

  public:
    ChecksWindow();

    // The checks of a design, computed with the parameters given, how its press ended and the
    // switching period they describe; numbers in the separator that its texts are written in.
    void showChecks(const std::string& status, const CheckResults& checks,
                    const ParameterTexts& parameters, const ParameterValues& values, char separator,
                    const std::variant<SwitchingPeriod, std::string>& period);

    // Beside the window, on the side with more room, within the screen's available area.
    void placeBeside(const QWidget& window);

    // The full digits of the selected check's value, as a copy puts them on the clipboard.
    QString selectedValueText() const;

  signals:
    // The user typed a parameter's text; an empty text gives none, so that its default holds.
    void parameterTyped(quenvar::Parameter parameter, const QString& text);

  private:
    void showDetail();
    void copySelectedValue();
    const CheckResult* selectedResult() const;

    Language language_;
    bool showing_ = false;  // the inputs are being filled, not typed in
    char separator_ = '.';
    std::optional<CheckResults> results_;
    QLabel* summary_;
    QLabel* status_;
    QTreeWidget* checks_;
    std::array<QTreeWidgetItem*, kCheckCount> rows_{};
    QPlainTextEdit* detail_;
    PeriodView* period_;
    std::array<QWidget*, kParameterCount> inputs_{};
};

}  // namespace quenvar::ui
