// The window's adapter to its design session: the presses of its three buttons, and what it
// reaches beyond them by shortcut and by the context menu of the form's background: design files
// read and written as quenvar-cli's --input and --json do, the report that --report writes
// (through the same report module), and a window of the design checks. The session holds the
// design; the window's edit fields show its texts, and what the user types is handed to it before
// anything reads them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "report_header_dialog.h"
#include "window_fields.h"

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

// Qt's file dialog over the window, for a design to open or save or a report to write. A name
// saved without an extension gets ".json" or ".pdf", so that the Open dialog lists it.
QString chooseByFileDialog(FileChoice choice, QWidget& window);

// Asks for the texts that head a report, showing those given; none when the user cancels. The
// window's own is askByHeaderDialog; the tests hand in one that answers at once.
using HeaderAsker =
    std::function<std::optional<HeaderFields>(const HeaderFields& given, QWidget& window)>;

// The report header dialog over the window.
std::optional<HeaderFields> askByHeaderDialog(const HeaderFields& given, QWidget& window);

// The window as the maker of a report in its language ("the Quenvar window"), whose advice on a
// separator says what to do in the window: "so type them again with ','". The words are the
// report's (report_texts.h).
ReportMaker windowReportMaker(char separator, Language language);

class DesignActions final : public QObject {
    Q_OBJECT

  public:
    // Adds the actions to the window, whose commands run with the host's context, on the design
    // that its edit fields show.
    DesignActions(QWidget& window, const FieldEdits& fields, CommandHost& host);
    ~DesignActions() override;

    // A press of a button: runs its command on the design, showing each text as it is set.
    std::optional<CommandFailure> press(Command command);

    // The actions; each reports an error in the application's error box and changes nothing.
    void openDesign();   // Ctrl+O
    void saveDesign();   // Ctrl+S
    void writeReport();  // Ctrl+P: asks for the report's header, then for its file
    void showChecks();   // F2

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    void setHeaderAsker(HeaderAsker asker) { headerAsker_ = std::move(asker); }
    // The checks window, once it has been shown; null before.
    ChecksWindow* checksWindow() const { return checksWindow_.get(); }

  private:
    void addAction(const QString& text, const QKeySequence& shortcut, void (DesignActions::*run)());
    // Hands the session the texts that the user typed since it last read them.
    void takeTypedTexts();
    void updateChecks();
    // Tells on the form what the press left: each field that a check which warns or fails reads
    // names the check and its reason, and each result that a stopped press did not set says why,
    // in its tooltip and accessible description; the texts, sizes and colours stay.
    void tellOnForm(Command command, const std::optional<CommandFailure>& failure);
    // A parameter typed in the checks window, read as --input reads it: a text that is no number
    // is refused with the command line's message, and the window shows the parameters that hold.
    void giveParameter(Parameter parameter, const QString& text);
    std::string chosenPath(FileChoice choice);
    // Asks for the report's header and gives the session what the user changed, which a saved
    // design then holds too; false when the user cancels.
    bool askReportHeader();

    QWidget& window_;
    FieldEdits fields_;
    CommandHost& host_;
    FileChooser chooser_ = chooseByFileDialog;
    HeaderAsker headerAsker_ = askByHeaderDialog;
    DesignSession session_;
    std::unique_ptr<ChecksWindow> checksWindow_;
};

}  // namespace quenvar::ui
