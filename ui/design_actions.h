// What the window reaches beyond its three buttons, by shortcut and by the context menu of the
// form's background: design files read and written as quenvar-cli's --input and --json do, the
// report that --report writes (through the same report module), and a window of the design
// checks. It also keeps what a report and the checks need to know of the presses: the run
// record (files/run_record.h), the parameters and header that the last design file gave, and
// the design that the last press of count or zero left.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "design_file.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/last_press.h"
#include "report_header.h"
#include "run_record.h"

class QAction;
class QKeySequence;
class QWidget;

namespace quenvar::ui {

class ChecksWindow;
class CommandHost;

enum class FileChoice { openDesign, saveDesign, writeReport };

// Asks for the path of a file to read or write; an empty text when the user cancels. The
// window's own is chooseByFileDialog; the tests hand in one that answers at once.
using FileChooser = std::function<QString(FileChoice choice, QWidget& window)>;

// Qt's file dialog over the window, for a design to open or save or a report to write.
QString chooseByFileDialog(FileChoice choice, QWidget& window);

class DesignActions final : public QObject {
    Q_OBJECT

  public:
    // Adds the actions to the window, whose commands run with the host's context. The window's
    // edit fields are read and written by their control names.
    DesignActions(QWidget& window, CommandHost& host);
    ~DesignActions() override;

    // A press of a button: runs its command on the fields and notes it for the report and the
    // checks. A failure of zero's store passes on, as the command does.
    std::optional<CommandFailure> press(Command command, FieldStore& fields);

    // The actions; each reports an error in the application's error box and changes nothing.
    void openDesign();   // Ctrl+O
    void saveDesign();   // Ctrl+S
    void writeReport();  // Ctrl+P
    void showChecks();   // F2

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // The checks window, once it has been shown; null before.
    ChecksWindow* checksWindow() const { return checksWindow_.get(); }

  private:
    void addAction(const QString& text, const QKeySequence& shortcut, void (DesignActions::*run)());
    void updateChecks();
    // The separator that the checks read the texts in: the last press's.
    char checksSeparator() const;
    // A parameter typed in the checks window, read as --input reads it: a text that is no number
    // is refused with the command line's message, and the window shows the parameters that hold.
    void giveParameter(Parameter parameter, const QString& text);
    std::string chosenPath(FileChoice choice);
    MemoryFieldStore fieldTexts() const;

    QWidget& window_;
    CommandHost& host_;
    FileChooser chooser_ = chooseByFileDialog;
    files::RunRecord record_;
    files::ParameterTexts parameters_;
    files::HeaderTexts header_;
    // The design that the last press of count or zero left, as the checks read it.
    LastPress lastPress_ = LastPress::initial();
    MemoryFieldStore checkedTexts_;
    char checkedSeparator_ = kDefaultSeparator;
    std::unique_ptr<ChecksWindow> checksWindow_;
};

}  // namespace quenvar::ui
