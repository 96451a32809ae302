#include "checks_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "quenvar/check_groups.h"
#include "quenvar/check_texts.h"
#include "quenvar/cores.h"
#include "quenvar/engineering_text.h"
#include "switching_period_drawing.h"

namespace quenvar::ui {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum Column { kVerdictColumn, kNameColumn, kValueColumn, kReasonColumn, kColumnCount };

// The role of a check's row that holds its place in the check table; a group's row has none.
constexpr int kCheckRole = Qt::UserRole;

// The property of a parameter's input that holds the text it was last shown with, so that
// leaving it unchanged is no news.
constexpr const char* kShownText = "quenvarShownText";

// A verdict is told by a mark and a word as well as by its colour, so that it reads in print, to
// a colour-blind reader and to a screen reader; the marks are the report's.
struct VerdictLook {
    QString mark;
    QColor background;  // invalid: the view's own
};

VerdictLook lookOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::ok:
            return {QStringLiteral("✓"), QColor(0xD6, 0xEF, 0xD6)};
        case Verdict::warn:
            return {QStringLiteral("▲"), QColor(0xFF, 0xEB, 0xA8)};
        case Verdict::fail:
            return {QStringLiteral("■"), QColor(0xF6, 0xC4, 0xC4)};
        case Verdict::info:
            return {QStringLiteral("·"), QColor()};
        case Verdict::notAvailable:
            break;
    }
    return {QStringLiteral("–"), QColor()};
}

// The unit that a value is written with on the sheet: a fraction of 1 is a bare number.
std::string_view sheetUnit(const CheckInfo& check) {
    return check.unit == "fraction of 1" ? std::string_view("1") : check.unit;
}

// "3.034 A", "24 AWG", or "" when n/a.
QString sheetValue(const CheckResult& result, char separator) {
    if (!result.gauge.empty()) return fromUtf8(result.gauge) + u' ' + fromUtf8(result.info().unit);
    if (!result.value) return {};
    return fromUtf8(engineeringText(*result.value, sheetUnit(result.info()), separator));
}

// The full shortest digits with the unit, for the tooltip.
QString fullValue(const CheckResult& result, char separator) {
    const QString value = fromUtf8(valueText(result, separator));
    if (value.isEmpty()) return {};
    const std::string_view unit = sheetUnit(result.info());
    return unit == "1" || unit.empty() ? value : value + u' ' + fromUtf8(unit);
}

}  // namespace

Language windowLanguage() {
    // The window's own texts are written in English and translated into the form's Chinese
    // unless another language was asked for; whether they are, says which language shows.
    const QString source = QStringLiteral("Design checks");
    return QCoreApplication::translate("quenvar::ui::ChecksWindow", "Design checks") == source
               ? Language::english
               : Language::chinese;
}

// The switching period that the checks describe, drawn as the report draws it, or why it is not.
class PeriodView final : public QWidget {
  public:
    // The drawing's words as the report writes them, in the window's language.
    PeriodView(QWidget* parent, Language language) : QWidget(parent), language_(language) {
        setObjectName(QStringLiteral("switchingPeriod"));
        const auto word = [language](std::string_view english) {
            return fromUtf8(translated(english, language));
        };
        words_ = {word(kPeriodTitle),           word(kPrimaryCurrentWords),
                  word(kSecondaryCurrentWords), word(kPrimaryPeakLabel),
                  word(kPrimaryValleyLabel),    word(kSecondaryPeakLabel),
                  word(kSecondaryValleyLabel),  word(kResetEndLabel)};
        setAccessibleName(words_.title);
        setMinimumHeight(heightInPixels());
        // Narrow enough for half a small screen: the plots shrink, their labels keep their room.
        setMinimumWidth(kNarrowestPixels);
    }

    // The period, or why it is not drawn; whyNoMode: why mode_low has no value, in the window's
    // language, which the words give where the period is drawn at the boundary.
    void show(const std::variant<SwitchingPeriod, std::string>& period,
              const std::string& whyNoMode, char separator) {
        period_ = period;
        separator_ = separator;
        if (const auto* why = std::get_if<std::string>(&period_)) {
            setAccessibleDescription(ChecksWindow::tr("Not drawn: %1").arg(fromUtf8(*why)));
        } else {
            const SwitchingPeriod& shown = std::get<SwitchingPeriod>(period_);
            setAccessibleDescription(
                fromUtf8(periodInWords(shown, whyNoMode, engineeringText, separator, language_)));
            shape_ = {shown.dutyCycle,
                      shown.resetFraction,
                      shown.primaryValley,
                      shown.primaryPeak,
                      shown.secondaryPeak,
                      shown.secondaryValley,
                      shown.period,
                      shown.mode == PeriodMode::discontinuous,
                      fromUtf8(dutyCycleName(shown)),
                      fromUtf8(modeLine(shown, separator, language_))};
        }
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
        if (const auto* why = std::get_if<std::string>(&period_)) {
            painter.setPen(Qt::black);
            painter.drawText(
                area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                words_.title + u'\n' + ChecksWindow::tr("Not drawn: %1").arg(fromUtf8(*why)));
            return;
        }
        form::drawSwitchingPeriod(painter, area, shape_, words_, font().families(),
                                  QChar::fromLatin1(separator_), QFont::PreferFullHinting);
    }

  private:
    static constexpr int kNarrowestPixels = 300;
    int heightInPixels() const {
        return static_cast<int>(form::kPeriodDrawingHeightPoints * logicalDpiY() / 72.0) + 16;
    }

    Language language_;
    form::PeriodWords words_;
    std::variant<SwitchingPeriod, std::string> period_ = std::string();
    form::PeriodShape shape_{};  // of period_, when it is drawn
    char separator_ = '.';
};

ChecksWindow::ChecksWindow() : language_(windowLanguage()) {
    setObjectName(QStringLiteral("designChecks"));
    setWindowTitle(tr("Design checks"));
    // A window beside the form: closing the form still ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    summary_->setAccessibleName(tr("Summary of the checks"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);  // a field's text may hold anything
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setAccessibleName(tr("How the design came to be"));

    checks_ = new QTreeWidget(this);
    checks_->setObjectName(QStringLiteral("checks"));
    checks_->setColumnCount(kColumnCount);
    checks_->setHeaderLabels({tr("Verdict"), tr("Check"), tr("Value"), tr("Reason")});
    checks_->setAccessibleName(tr("Design checks"));
    checks_->setAccessibleDescription(
        tr("The checks in their groups; Ctrl+C copies the full digits of the selected value"));
    checks_->setSelectionMode(QAbstractItemView::SingleSelection);
    checks_->setTextElideMode(Qt::ElideNone);
    checks_->setUniformRowHeights(true);
    checks_->header()->setStretchLastSection(false);
    checks_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(tr("Copy the full value"), checks_);
    copy->setObjectName(QStringLiteral("copyValue"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ChecksWindow::copySelectedValue);
    checks_->addAction(copy);

    // The groups in their order, each check under its own, in the table's order.
    std::array<QTreeWidgetItem*, kCheckGroupCount> groups{};
    for (std::size_t group = 0; group < kCheckGroupCount; ++group) {
        auto* item = new QTreeWidgetItem(checks_);
        item->setText(0, fromUtf8(nameOf(static_cast<CheckGroup>(group), language_)));
        item->setFirstColumnSpanned(true);
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
        item->setFlags(Qt::ItemIsEnabled);
        groups[group] = item;
    }
    for (const CheckInfo& check : kChecks) {
        auto* item = new QTreeWidgetItem(groups[static_cast<std::size_t>(groupOf(check.id))]);
        item->setText(kNameColumn, fromUtf8(check.name));
        item->setToolTip(kNameColumn, fromUtf8(meaningOf(check, language_)));
        item->setData(0, kCheckRole, static_cast<int>(indexOf(check.id)));
        rows_[indexOf(check.id)] = item;
    }
    checks_->expandAll();
    connect(checks_, &QTreeWidget::itemSelectionChanged, this, &ChecksWindow::showDetail);

    // The selected check's facts, in a pane that scrolls rather than cuts a long source.
    detail_ = new QPlainTextEdit(this);
    detail_->setObjectName(QStringLiteral("detail"));
    detail_->setReadOnly(true);
    detail_->setAccessibleName(tr("The selected check"));
    detail_->setPlainText(tr("Select a check to read its meaning, formula, source and limit."));

    period_ = new PeriodView(this, language_);

    // The parameters as a form: each named with its meaning and unit, its default shown in the
    // empty input; the core and the material picked from the catalogue by any part of a name.
    auto* parameterForm = new QWidget(this);
    parameterForm->setObjectName(QStringLiteral("parameters"));
    auto* form = new QFormLayout(parameterForm);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const ParameterInfo& parameter : kParameters) {
        const QString name = fromUtf8(parameter.name);
        const QString meaning = fromUtf8(meaningOf(parameter, language_));
        const QString unit = parameter.unit.empty() || parameter.unit == "1"
                                 ? QString()
                                 : QStringLiteral(" (%1)").arg(fromUtf8(parameter.unit));
        auto* label = new QLabel(name + unit + u'\n' + meaning, parameterForm);
        label->setWordWrap(true);
        const Parameter id = parameter.id;
        QWidget* input = nullptr;
        if (parameter.kind == ParameterKind::number) {
            auto* edit = new QLineEdit(parameterForm);
            const auto typed = [this, edit, id] {
                if (showing_ || edit->text() == edit->property(kShownText).toString()) return;
                edit->setProperty(kShownText, edit->text());
                emit parameterTyped(id, edit->text());
            };
            connect(edit, &QLineEdit::editingFinished, this, typed);
            input = edit;
        } else {
            auto* pick = new QComboBox(parameterForm);
            pick->setEditable(true);
            pick->setInsertPolicy(QComboBox::NoInsert);
            pick->addItem(QString());  // none: the parameter is not given
            QStringList searched;
            const auto addNames = [&](std::string_view shownName, std::string_view aliases) {
                pick->addItem(fromUtf8(shownName));
                searched << fromUtf8(shownName);
                for (const QString& alias : fromUtf8(aliases).split(u'|', Qt::SkipEmptyParts))
                    searched << alias;
            };
            if (parameter.kind == ParameterKind::core) {
                for (const cores::CoreShape& core : cores::kCores)
                    addNames(core.name, core.aliases);
            } else {
                for (const cores::Material& material : cores::kMaterials)
                    addNames(material.name, material.aliases);
            }
            auto* completer = new QCompleter(searched, pick);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            pick->setCompleter(completer);
            // Return, a pick from the list and leaving the box each end an edit.
            const auto typed = [this, pick, id] {
                if (showing_ || pick->currentText() == pick->property(kShownText).toString())
                    return;
                pick->setProperty(kShownText, pick->currentText());
                emit parameterTyped(id, pick->currentText());
            };
            connect(pick->lineEdit(), &QLineEdit::editingFinished, this, typed);
            connect(pick, &QComboBox::activated, this, typed);
            input = pick;
        }
        input->setObjectName(name);
        input->setAccessibleName(name);
        input->setAccessibleDescription(meaning + unit);
        label->setBuddy(input);
        form->addRow(label, input);
        inputs_[indexOf(id)] = input;
    }
    auto* parameterArea = new QScrollArea(this);
    parameterArea->setWidget(parameterForm);
    parameterArea->setWidgetResizable(true);
    parameterArea->setAccessibleName(tr("Parameters"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(detail_, 1);
    sideLayout->addWidget(period_);
    auto* parametersHeading = new QLabel(tr("Parameters"), side);
    parametersHeading->setFont(bold);
    sideLayout->addWidget(parametersHeading);
    sideLayout->addWidget(parameterArea, 2);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(checks_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(status_);
    layout->addWidget(splitter, 1);
}

void ChecksWindow::showChecks(const std::string& status, const CheckResults& checks,
                              const ParameterTexts& parameters, const ParameterValues& values,
                              char separator,
                              const std::variant<SwitchingPeriod, std::string>& period) {
    showing_ = true;
    results_ = checks;
    separator_ = separator;
    status_->setText(fromUtf8(status));
    const QString summary = fromUtf8(summaryLine(checks, language_));
    summary_->setText(summary);
    checks_->setAccessibleDescription(summary);
    std::size_t failures = 0, warnings = 0;
    for (const CheckResult& result : checks) {
        QTreeWidgetItem* item = rows_[indexOf(result.info().id)];
        const VerdictLook look = lookOf(result.verdict);
        const QString word = fromUtf8(verdictWord(result.verdict, language_));
        item->setText(kVerdictColumn, look.mark + u' ' + word);
        for (int column = 0; column < kColumnCount; ++column)
            item->setBackground(column,
                                look.background.isValid() ? QBrush(look.background) : QBrush());
        item->setText(kValueColumn, sheetValue(result, separator));
        item->setToolTip(kValueColumn, fullValue(result, separator));
        item->setText(kReasonColumn, fromUtf8(reasonText(result, language_)));
        failures += result.verdict == Verdict::fail;
        warnings += result.verdict == Verdict::warn;
    }
    for (int column = 0; column < kColumnCount; ++column)
        checks_->resizeColumnToContents(column);
    setWindowTitle(
        tr("Design checks — %1").arg(fromUtf8(countsText(failures, warnings, language_))));
    for (const ParameterInfo& parameter : kParameters) {
        const std::size_t row = indexOf(parameter.id);
        const std::optional<std::string>& given = parameters[row];
        const QString text = given ? fromUtf8(*given) : QString();
        const QString fallback = fromUtf8(defaultText(parameter, values, separator));
        if (auto* pick = qobject_cast<QComboBox*>(inputs_[row])) {
            pick->setCurrentText(text);
            pick->setProperty(kShownText, text);
            pick->lineEdit()->setPlaceholderText(fallback);
        } else if (auto* edit = qobject_cast<QLineEdit*>(inputs_[row])) {
            edit->setText(text);
            edit->setProperty(kShownText, text);
            edit->setPlaceholderText(fallback);
        }
    }
    period_->show(period, reasonText(checks[indexOf(Check::mode_low)], language_), separator);
    showDetail();
    showing_ = false;
}

const CheckResult* ChecksWindow::selectedResult() const {
    const QList<QTreeWidgetItem*> selected = checks_->selectedItems();
    if (!results_ || selected.isEmpty()) return nullptr;
    const QVariant place = selected.front()->data(0, kCheckRole);
    if (!place.isValid()) return nullptr;
    return &(*results_)[static_cast<std::size_t>(place.toInt())];
}

QString ChecksWindow::selectedValueText() const {
    const CheckResult* result = selectedResult();
    return result != nullptr ? fromUtf8(valueText(*result, separator_)) : QString();
}

void ChecksWindow::copySelectedValue() {
    const QString value = selectedValueText();
    if (!value.isEmpty()) QGuiApplication::clipboard()->setText(value);
}

void ChecksWindow::showDetail() {
    const CheckResult* result = selectedResult();
    if (result == nullptr) return;
    const CheckInfo& check = result->info();
    QStringList lines;
    lines << fromUtf8(check.name) + QStringLiteral(" — ") + fromUtf8(meaningOf(check, language_));
    lines << tr("Verdict: %1").arg(fromUtf8(verdictWord(result->verdict, language_)));
    const QString value = fullValue(*result, separator_);
    if (!value.isEmpty()) lines << tr("Value: %1").arg(value);
    const std::string limit = limitText(*result, separator_, language_);
    if (!limit.empty()) lines << tr("Limit: %1").arg(fromUtf8(limit));
    const std::string reason = reasonText(*result, language_);
    if (!reason.empty()) lines << tr("Reason: %1").arg(fromUtf8(reason));
    lines << tr("Formula: %1").arg(fromUtf8(check.formula));
    lines << tr("Source: %1").arg(fromUtf8(check.source));
    detail_->setPlainText(lines.join(u'\n'));
    detail_->setAccessibleDescription(lines.join(u'\n'));
}

void ChecksWindow::placeBeside(const QWidget& window) {
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QRect form = window.frameGeometry();
    // The frame that the window system draws around a window's contents, as it drew the form's:
    // this window has none yet before it is first shown.
    const QSize frame = form.size() - window.geometry().size();
    const int rightRoom = available.right() - form.right();
    const int leftRoom = form.left() - available.left();
    const bool right = rightRoom >= leftRoom;
    const int room = std::max(right ? rightRoom : leftRoom, available.width() / 2);
    const int width = std::min(room, 1100) - frame.width();
    const int height = available.height() - frame.height();
    resize(width, height);
    const int x = right ? std::min(form.right() + 1, available.right() - width - frame.width())
                        : std::max(available.left(), form.left() - width - frame.width());
    move(x, available.top());
}

}  // namespace quenvar::ui
