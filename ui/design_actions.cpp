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
#include "design_json.h"
#include "file_output.h"
#include "handler_guard.h"
#include "quenvar/checks.h"
#include "quenvar/errors.h"
#include "report.h"
#include "window_fields.h"

namespace quenvar::ui {

namespace {

// A path as the file system takes it.
std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A field's text as the checks read it after a press; none where the window lacks the field's
// control, whose command has already stopped at the step that needed it, without a message.
std::string textOrNone(const FieldStore& fields, Field field) {
    try {
        return std::string(fields.text(field));
    } catch (const Exception&) {
        return {};
    }
}

}  // namespace

QString chooseByFileDialog(FileChoice choice, QWidget& window) {
    const QString designs = QStringLiteral("Design files (*.json);;All files (*)");
    switch (choice) {
        case FileChoice::openDesign:
            return QFileDialog::getOpenFileName(&window, QStringLiteral("Open design"), {},
                                                designs);
        case FileChoice::saveDesign:
            return QFileDialog::getSaveFileName(&window, QStringLiteral("Save design"), {},
                                                designs);
        case FileChoice::writeReport:
            return QFileDialog::getSaveFileName(&window, QStringLiteral("Write report"), {},
                                                QStringLiteral("PDF files (*.pdf)"));
    }
    return {};
}

DesignActions::DesignActions(QWidget& window, CommandHost& host) : window_(window), host_(host) {
    // The form's background offers the actions; an edit field keeps its own menu.
    window_.setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(QStringLiteral("Open design…"), QKeySequence(Qt::CTRL | Qt::Key_O),
              &DesignActions::openDesign);
    addAction(QStringLiteral("Save design…"), QKeySequence(Qt::CTRL | Qt::Key_S),
              &DesignActions::saveDesign);
    addAction(QStringLiteral("Write report…"), QKeySequence(Qt::CTRL | Qt::Key_P),
              &DesignActions::writeReport);
    addAction(QStringLiteral("Design checks"), QKeySequence(Qt::Key_F2),
              &DesignActions::showChecks);

    // A text that the user types is given, as NAME=TEXT gives one: no command set it.
    for (const FieldInfo& field : kFields) {
        auto* edit = window_.findChild<QLineEdit*>(
            QLatin1StringView(field.name.data(), static_cast<qsizetype>(field.name.size())));
        if (edit == nullptr) continue;
        connect(edit, &QLineEdit::textEdited, this, [this, id = field.id] { record_.give(id); });
    }
}

DesignActions::~DesignActions() = default;

void DesignActions::addAction(const QString& text, const QKeySequence& shortcut,
                              void (DesignActions::*run)()) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this,
            [this, run] { runGuarded([this, run] { (this->*run)(); }); });
    window_.addAction(action);
}

std::optional<CommandFailure> DesignActions::press(Command command, FieldStore& fields) {
    const CommandContext context = host_.commandContext();
    std::optional<CommandFailure> failure = record_.run(command, fields, context);
    if (std::optional<LastPress> last =
            lastPressAfter(command, failure, fields, context.separator)) {
        lastPress_ = std::move(*last);
        for (const FieldInfo& field : kFields)
            checkedTexts_.setText(field.id, textOrNone(fields, field.id));
        checkedSeparator_ = context.separator;
        updateChecks();
    }
    return failure;
}

std::string DesignActions::chosenPath(FileChoice choice) {
    return localPath(chooser_(choice, window_));
}

void DesignActions::openDesign() {
    const std::string path = chosenPath(FileChoice::openDesign);
    if (path.empty()) return;
    files::DesignParse design;
    files::ParameterTexts parameters = parameters_;
    try {
        design = files::readDesignFile(path);
        // The parameters read as --input's do, so that a file that the command line refuses
        // is refused here too, before any field changes.
        for (const files::DesignParameter& given : design.parameters)
            parameters[indexOf(given.parameter)] = given.text;
        files::parameterValuesOf(parameters, host_.commandContext().separator);
    } catch (const std::runtime_error& error) {  // DesignFileError, ParameterError
        throw Exception(error.what());
    }
    WindowFieldStore fields(window_);
    for (const files::DesignText& text : design.texts)
        fields.setText(text.field, text.text);
    record_.giveDesign(design);
    parameters_ = std::move(parameters);
    for (std::size_t item = 0; item < header_.size(); ++item) {
        if (design.header[item]) header_[item] = std::move(design.header[item]);
    }
    updateChecks();
}

// The window's texts, held while a document that keeps views of them is written.
MemoryFieldStore DesignActions::fieldTexts() const {
    const WindowFieldStore window(window_);
    MemoryFieldStore texts;
    for (const FieldInfo& field : kFields)
        texts.setText(field.id, window.text(field.id));
    return texts;
}

void DesignActions::saveDesign() {
    const std::string path = chosenPath(FileChoice::saveDesign);
    if (path.empty()) return;
    const MemoryFieldStore fields = fieldTexts();
    try {
        files::writeWholeFile(path, files::designJson(fields, parameters_, header_, std::nullopt));
    } catch (const files::WriteError& error) {
        throw Exception(error.what());
    }
}

void DesignActions::writeReport() {
    const std::string path = chosenPath(FileChoice::writeReport);
    if (path.empty()) return;
    const MemoryFieldStore fields = fieldTexts();
    try {
        files::writeReport(
            record_.reportContent(fields, host_.commandContext().separator, parameters_, header_),
            path);
    } catch (const files::ReportError& error) {
        throw Exception(error.what());
    }
}

void DesignActions::showChecks() {
    if (!checksWindow_) {
        checksWindow_ = std::make_unique<ChecksWindow>();
        connect(checksWindow_.get(), &ChecksWindow::parameterTyped, this,
                [this](Parameter parameter, const QString& text) {
                    // Once the table has closed its editor, so that a refused text reaches the
                    // error box from an event of its own.
                    QMetaObject::invokeMethod(
                        this, [this, parameter, text] { giveParameter(parameter, text); },
                        Qt::QueuedConnection);
                });
        updateChecks();
    }
    checksWindow_->show();
    checksWindow_->raise();
    checksWindow_->activateWindow();
}

char DesignActions::checksSeparator() const {
    // Before any press, the sample texts are read in the separator that a press would take.
    return lastPress_.outcome == LastPress::Outcome::initial ? host_.commandContext().separator
                                                             : checkedSeparator_;
}

void DesignActions::giveParameter(Parameter parameter, const QString& text) {
    files::ParameterTexts parameters = parameters_;
    std::optional<std::string>& given = parameters[indexOf(parameter)];
    if (text.isEmpty()) {
        given.reset();
    } else {
        given = text.toStdString();
    }
    try {
        files::parameterValuesOf(parameters, checksSeparator());
    } catch (const files::ParameterError& error) {
        updateChecks();
        throw Exception(error.what());
    }
    parameters_ = std::move(parameters);
    updateChecks();
}

void DesignActions::updateChecks() {
    if (!checksWindow_) return;
    const char separator = checksSeparator();
    ParameterValues values;
    try {
        values = files::parameterValuesOf(parameters_, separator);
    } catch (const files::ParameterError& error) {
        throw Exception(error.what());
    }
    checksWindow_->showChecks(
        lastPress_, runChecks(checkedTexts_, values, {separator, lastPress_.computedSteps}),
        parameters_, separator);
}

}  // namespace quenvar::ui
