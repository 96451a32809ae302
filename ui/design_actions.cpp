#include "design_actions.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include "checks_window.h"
#include "command_host.h"
#include "design_file_reader.h"
#include "file_output.h"
#include "handler_guard.h"
#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/errors.h"
#include "quenvar/report_texts.h"
#include "report.h"

namespace quenvar::ui {

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A path as the file system takes it.
std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Shows each text as the command sets it.
class ShownTexts final : public TextListener {
  public:
    explicit ShownTexts(const FieldEdits& fields) : fields_(fields) {}
    void textSet(Field field, std::string_view text) override {
        showText(*fields_[indexOf(field)], text);
    }

  private:
    const FieldEdits& fields_;
};

}  // namespace

ReportMaker windowReportMaker(char separator, Language language) {
    return {std::string(translated(report_texts::kWindowMaker, language)),
            std::string(files::programVersion()), files::reportTime(),
            filledIn(translated(report_texts::kTypeThemAgain, language),
                     {std::string_view(&separator, 1)}),
            language};
}

QString chooseByFileDialog(FileChoice choice, QWidget& window) {
    const QString designs = DesignActions::tr("Design files (*.json);;All files (*)");
    QFileDialog dialog(&window);
    switch (choice) {
        case FileChoice::openDesign:
            dialog.setWindowTitle(DesignActions::tr("Open design"));
            dialog.setNameFilter(designs);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileChoice::saveDesign:
            dialog.setWindowTitle(DesignActions::tr("Save design"));
            dialog.setNameFilter(designs);
            dialog.setDefaultSuffix(QStringLiteral("json"));
            break;
        case FileChoice::writeReport:
            dialog.setWindowTitle(DesignActions::tr("Write report"));
            dialog.setNameFilter(DesignActions::tr("PDF files (*.pdf);;All files (*)"));
            dialog.setDefaultSuffix(QStringLiteral("pdf"));
            break;
    }
    if (choice != FileChoice::openDesign) {
        // The dialog adds the suffix before it asks whether to replace a file, so that the
        // question is about the file that will be written.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<HeaderFields> askByHeaderDialog(const HeaderFields& given, QWidget& window) {
    ReportHeaderDialog dialog(given, &window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.texts();
}

DesignActions::DesignActions(QWidget& window, const FieldEdits& fields, CommandHost& host)
    : window_(window), fields_(fields), host_(host) {
    // The form's background offers the actions; an edit field keeps its own menu.
    window_.setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(tr("Open design…"), QKeySequence(Qt::CTRL | Qt::Key_O), &DesignActions::openDesign);
    addAction(tr("Save design…"), QKeySequence(Qt::CTRL | Qt::Key_S), &DesignActions::saveDesign);
    addAction(tr("Write report…"), QKeySequence(Qt::CTRL | Qt::Key_P), &DesignActions::writeReport);
    addAction(tr("Design checks"), QKeySequence(Qt::Key_F2), &DesignActions::showChecks);
    session_.setSeparator(host_.commandContext().separator);
}

DesignActions::~DesignActions() = default;

void DesignActions::addAction(const QString& text, const QKeySequence& shortcut,
                              void (DesignActions::*run)()) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this,
            [this, run] { runGuarded(host_, [this, run] { (this->*run)(); }); });
    window_.addAction(action);
}

void DesignActions::takeTypedTexts() {
    for (const FieldInfo& field : kFields) {
        const QByteArray typed = fields_[indexOf(field.id)]->text().toUtf8();
        const std::string_view text(typed.constData(), static_cast<std::size_t>(typed.size()));
        if (text != session_.text(field.id)) session_.setText(field.id, text);
    }
    // The locale may have changed since: what is typed now is read in its separator.
    session_.setSeparator(host_.commandContext().separator);
}

std::optional<CommandFailure> DesignActions::press(Command command) {
    takeTypedTexts();
    ShownTexts shown(fields_);
    std::optional<CommandFailure> failure =
        session_.press(command, host_.commandContext().domainErrors, &shown);
    updateChecks();
    tellOnForm(command, failure);
    return failure;
}

void DesignActions::tellOnForm(Command command, const std::optional<CommandFailure>& failure) {
    const Language language = windowLanguage();
    std::array<QStringList, kFieldCount> told;
    // The results that a press which stopped did not set: its step's field and the later ones.
    if (failure) {
        QString step = QString::number(failure->step);
        if (failure->subStep != 0) step += u'.' + QString::number(failure->subStep);
        const QString why = failure->unreadField
                                ? tr("%1 (reading %2)")
                                      .arg(QString::fromStdString(failure->message),
                                           qText(nameOf(*failure->unreadField)))
                                : QString::fromStdString(failure->message);
        const QString said =
            tr("Not set by this press: %1 stopped at step %2 (%3): %4")
                .arg(qText(nameOf(command)), step, qText(nameOf(failure->field)), why);
        if (command == Command::count) {
            for (std::size_t result = static_cast<std::size_t>(failure->step - 1);
                 result < kDesignResults.size(); ++result)
                told[indexOf(kDesignResults[result])] << said;
        } else if (command == Command::count2) {
            told[indexOf(failure->field)] << said;
        }
    }
    // The fields that each check which warns or fails reads.
    for (const CheckResult& result : session_.checks()) {
        if (result.verdict != Verdict::warn && result.verdict != Verdict::fail) continue;
        const CheckInfo& check = result.info();
        const QString said =
            tr("%1: %2 — %3")
                .arg(qText(check.name), qText(verdictWord(result.verdict, language)),
                     QString::fromStdString(reasonText(result, language)));
        for (const Field field : fieldsOf(check))
            told[indexOf(field)] << said;
    }
    // The form's own description of a field is its unit; what the press told follows it, and is
    // gone at the next press.
    for (const FieldInfo& field : kFields) {
        QLineEdit& edit = *fields_[indexOf(field.id)];
        const QString unit = qText(field.unit);
        const QString lines = told[indexOf(field.id)].join(u'\n');
        edit.setToolTip(lines);
        edit.setAccessibleDescription(lines.isEmpty()
                                          ? unit
                                          : unit + QStringLiteral("; ") +
                                                told[indexOf(field.id)].join(QStringLiteral("; ")));
    }
}

std::string DesignActions::chosenPath(FileChoice choice) {
    return localPath(chooser_(choice, window_));
}

void DesignActions::openDesign() {
    const std::string path = chosenPath(FileChoice::openDesign);
    if (path.empty()) return;
    takeTypedTexts();
    DesignParse design;
    try {
        design = files::readDesignFile(path);
        // The parameters read as --input's do, so that a file that the command line refuses is
        // refused here too, before any field changes.
        ParameterTexts parameters = session_.parameterTexts();
        for (const DesignParameter& given : design.parameters)
            parameters[indexOf(given.parameter)] = given.text;
        parameterValuesOf(parameters, session_.separator());
    } catch (const std::runtime_error& error) {  // DesignFileError, ParameterError
        throw Exception(error.what());
    }
    session_.open(design);
    for (const DesignText& given : design.texts)
        showText(*fields_[indexOf(given.field)], given.text);
    updateChecks();
}

void DesignActions::saveDesign() {
    const std::string path = chosenPath(FileChoice::saveDesign);
    if (path.empty()) return;
    takeTypedTexts();
    try {
        files::writeWholeFile(path, session_.designDocument(std::nullopt));
    } catch (const files::WriteError& error) {
        throw Exception(error.what());
    }
}

bool DesignActions::askReportHeader() {
    HeaderFields given;
    for (std::size_t item = 0; item < given.size(); ++item)
        given[item] = QString::fromStdString(session_.header()[item].value_or(std::string()));
    const std::optional<HeaderFields> answer = headerAsker_(given, window_);
    if (!answer) return false;
    // A text left as it was keeps its bytes, even those that are not UTF-8; one emptied is no
    // longer given.
    for (std::size_t item = 0; item < given.size(); ++item) {
        const QString& text = (*answer)[item];
        if (text == given[item]) continue;
        session_.setHeaderItem(
            static_cast<HeaderItem>(item),
            text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString()));
    }
    return true;
}

void DesignActions::writeReport() {
    takeTypedTexts();
    if (!askReportHeader()) return;
    const std::string path = chosenPath(FileChoice::writeReport);
    if (path.empty()) return;
    try {
        files::writeReport(
            session_.reportDocument(windowReportMaker(session_.separator(), windowLanguage())),
            path);
    } catch (const files::ReportError& error) {
        throw Exception(error.what());
    }
}

void DesignActions::showChecks() {
    if (!checksWindow_) {
        checksWindow_ = std::make_unique<ChecksWindow>();
        checksWindow_->placeBeside(window_);
        connect(checksWindow_.get(), &ChecksWindow::parameterTyped, this,
                [this](Parameter parameter, const QString& text) {
                    // Once the table has closed its editor, so that a refused text reaches the
                    // error box from an event of its own.
                    QMetaObject::invokeMethod(
                        this,
                        [this, parameter, text] {
                            runGuarded(host_, [&] { giveParameter(parameter, text); });
                        },
                        Qt::QueuedConnection);
                });
        session_.setSeparator(host_.commandContext().separator);
        updateChecks();
    }
    checksWindow_->show();
    checksWindow_->raise();
    checksWindow_->activateWindow();
}

void DesignActions::giveParameter(Parameter parameter, const QString& text) {
    if (text.isEmpty()) {
        session_.setParameter(parameter, std::nullopt);
    } else {
        const std::string given = text.toStdString();
        ParameterValues values;
        if (!readParameterText(parameter, given, session_.checksSeparator(), values)) {
            updateChecks();
            throw Exception(parameterProblem(parameter, given));
        }
        session_.setParameter(parameter, given);
    }
    updateChecks();
}

void DesignActions::updateChecks() {
    if (!checksWindow_) return;
    const CheckResults checks = session_.checks();
    checksWindow_->showChecks(session_.status(windowLanguage()), checks, session_.parameterTexts(),
                              session_.parameters().values, session_.checksSeparator(),
                              session_.switchingPeriod(checks, windowLanguage()));
}

}  // namespace quenvar::ui
