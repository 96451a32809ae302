// The window's design files, reports and checks, driven by their shortcuts and menu on the
// offscreen platform and held to the command line: a design saved by the window holds the bytes
// that quenvar-cli --json writes, a file opened reads as --input reads it and is refused with
// its message, a report reads as --report's does, and the checks window shows --checks' values.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "Unit1.h"
#include "checks_window.h"
#include "design_actions.h"
#include "error_box_text.h"
#include "quenvar/checks.h"
#include "quenvar/cores.h"
#include "window_test_support.h"

using quenvar::testing::field;
using quenvar::testing::fieldTexts;
using quenvar::testing::ModalBoxWatchdog;
using quenvar::testing::typeInto;
using quenvar::ui::FileChoice;

Q_DECLARE_METATYPE(FileChoice)

namespace {

struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The real command line, in the C locale's separator, with reports dated at the epoch.
CliRun runCli(const QStringList& arguments, const QString& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(
        QStringLiteral(QUENVAR_CLI),
        QStringList{QStringLiteral("--decimal-separator"), QStringLiteral(".")} + arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a reader of a PDF reads in it, page by page, by Poppler's pdftotext.
QByteArray pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray("(no text)");
}

// A report of the window names the window as its maker; otherwise it reads as the command line's.
QByteArray asMadeByTheCommandLine(QByteArray text) {
    return text.replace("made by the Quenvar window ", "made by quenvar-cli ");
}

}  // namespace

class WindowActionsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void theBackgroundMenuHoldsTheActionsAndAFieldKeepsItsOwn();
    void shortcutsAskForTheirFiles_data();
    void shortcutsAskForTheirFiles();
    void cancellingTheChoiceChangesNothing();
    void savedDesignHoldsTheCommandLinesJson_data();
    void savedDesignHoldsTheCommandLinesJson();
    void openedDesignReadsAsInputAndSavesBackByteForByte();
    void openedPartialDesignComputesAsTheCommandLine();
    void badDesignFileIsRefusedWithTheCommandLinesMessage_data();
    void badDesignFileIsRefusedWithTheCommandLinesMessage();
    void reportReadsAsTheCommandLinesReport_data();
    void reportReadsAsTheCommandLinesReport();
    void reportOfAnOpenedDesignKeepsItsHeader();
    void reportAsksForItsHeaderWhichTheDesignKeeps();
    void cancellingTheReportHeaderAsksForNoFile();
    void reportSaysWhatToDoInTheWindow();
    void headerDialogShowsTheGivenTextsAndGivesTheEdited();
    void fileDialogsAddTheExtension_data();
    void fileDialogsAddTheExtension();
    void checksWindowFollowsEachPressOfCount();
    void parameterTypedInTheChecksWindowIsTheCommandLines();
    void openingADesignAfterAPressStartsANewDesign();
    void coreAndMaterialArePickedByName();

  private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    // The chooser answers with this path, and notes what it was asked for.
    void answerWith(const QString& answer);
    void press(const char* button);
    void typeTexts(const QStringList& texts);
    quenvar::ui::ChecksWindow* checksWindow() const;

    quenvar::testing::TestCommandHost owner_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ModalBoxWatchdog> watchdog_;
    QList<FileChoice> asked_;
    // What the report header asker was shown, each time, and what it answers: the texts shown,
    // unless headerAnswer_ says otherwise.
    QList<quenvar::ui::HeaderFields> headerShown_;
    std::optional<std::optional<quenvar::ui::HeaderFields>> headerAnswer_;
};

void WindowActionsTest::init() {
    qputenv("SOURCE_DATE_EPOCH", "0");
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    form_ = std::make_unique<TForm1>(owner_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    watchdog_ = std::make_unique<ModalBoxWatchdog>();
    asked_.clear();
    headerShown_.clear();
    headerAnswer_.reset();
    form_->designActions().setHeaderAsker(
        [this](const quenvar::ui::HeaderFields& given, QWidget& window) {
            headerShown_.append(given);
            if (&window != form_.get()) return std::optional<quenvar::ui::HeaderFields>();
            return headerAnswer_ ? *headerAnswer_ : std::optional(given);
        });
}

void WindowActionsTest::cleanup() {
    form_.reset();
    watchdog_.reset();
    folder_.reset();
}

void WindowActionsTest::answerWith(const QString& answer) {
    form_->designActions().setFileChooser([this, answer](FileChoice choice, QWidget& window) {
        asked_.append(choice);
        if (&window != form_.get())
            return QStringLiteral("/the chooser was asked over another window");
        return answer;
    });
}

void WindowActionsTest::press(const char* button) {
    auto* pushButton = form_->findChild<QPushButton*>(QLatin1StringView(button));
    QVERIFY(pushButton != nullptr);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// NAME=TEXT entries typed into their fields as a user would; a text beyond ASCII comes from an
// input method, as Chinese does.
void WindowActionsTest::typeTexts(const QStringList& texts) {
    for (const QString& entry : texts) {
        QLineEdit* edit = field(*form_, entry.section(QLatin1Char('='), 0, 0));
        QVERIFY(edit != nullptr);
        const QString text = entry.section(QLatin1Char('='), 1);
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            typeInto(edit, text);
            continue;
        }
        typeInto(edit, QString());
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(edit, &composed);
        QCOMPARE(edit->text(), text);
    }
}

quenvar::ui::ChecksWindow* WindowActionsTest::checksWindow() const {
    return form_->designActions().checksWindow();
}

void WindowActionsTest::theBackgroundMenuHoldsTheActionsAndAFieldKeepsItsOwn() {
    QStringList actions;
    for (const QAction* action : form_->actions())
        actions << action->text() + QLatin1Char(' ') + action->shortcut().toString();
    QCOMPARE(actions, (QStringList{u"Open design… Ctrl+O"_qs, u"Save design… Ctrl+S"_qs,
                                   u"Write report… Ctrl+P"_qs, u"Design checks F2"_qs}));
    // The actions add no control to the form.
    QCOMPARE(form_->findChildren<QWidget*>().size(), 79);

    // The menu that a right click opens, on a label of the background and on a field.
    // A menu runs a loop of its own (the form's) or pops up and returns (a field's): it is read
    // and closed from a timer in the first case, at once in the second.
    const auto menuOver = [](QWidget* widget) {
        const auto seen = std::make_shared<QStringList>();
        const auto readMenu = [seen] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    *seen << action->text();
                menu->close();
            }
        };
        QTimer::singleShot(50, readMenu);
        const QPoint inside(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget, &event);
        readMenu();
        QTest::qWait(100);
        return *seen;
    };
    QLabel* label = form_->findChildren<QLabel*>().value(0);
    QVERIFY(label != nullptr);
    QCOMPARE(menuOver(label), (QStringList{u"Open design…"_qs, u"Save design…"_qs,
                                           u"Write report…"_qs, u"Design checks"_qs}));
    const QStringList fieldMenu = menuOver(field(*form_, u"Vo"_qs));
    QVERIFY2(!fieldMenu.isEmpty(), "a field shows its own edit menu");
    QVERIFY(!fieldMenu.contains(u"Save design…"_qs));
}

void WindowActionsTest::shortcutsAskForTheirFiles_data() {
    QTest::addColumn<int>("key");  // with Ctrl
    QTest::addColumn<FileChoice>("choice");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << FileChoice::openDesign;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << FileChoice::saveDesign;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << FileChoice::writeReport;
}

void WindowActionsTest::shortcutsAskForTheirFiles() {
    QFETCH(int, key);
    QFETCH(FileChoice, choice);
    answerWith(QString());
    // From a field, where the keys are typed most.
    QLineEdit* edit = field(*form_, u"Bm"_qs);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(asked_, QList<FileChoice>{choice});
    QVERIFY(watchdog_->boxes().isEmpty());
}

void WindowActionsTest::cancellingTheChoiceChangesNothing() {
    answerWith(QString());
    const QStringList before = fieldTexts(*form_);
    for (QAction* action : form_->actions().mid(0, 3))
        action->trigger();
    QCOMPARE(asked_.size(), 3);
    QCOMPARE(fieldTexts(*form_), before);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
    QVERIFY(watchdog_->boxes().isEmpty());
}

void WindowActionsTest::savedDesignHoldsTheCommandLinesJson_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("computed") << QStringList{u"Vo=12"_qs, u"f=100"_qs, u"Bm=0.21"_qs};
    QTest::newRow("count stopped at T") << QStringList{u"f=0"_qs};
    QTest::newRow("square root of a negative number") << QStringList{u"Io=-5"_qs, u"X1=-2"_qs};
    // Texts that JSON escapes, and Chinese.
    QTest::newRow("escaped texts") << QStringList{u"Vo=5\"\\x"_qs, u"Ae=电压/"_qs};
}

void WindowActionsTest::savedDesignHoldsTheCommandLinesJson() {
    QFETCH(QStringList, texts);
    typeTexts(texts);
    press("count");
    press("count2");
    answerWith(path(u"window.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked_, QList<FileChoice>{FileChoice::saveDesign});

    const CliRun cli = runCli(QStringList{u"--json"_qs} + texts, folder_->path());
    QVERIFY(cli.out.startsWith("{\n"));
    QCOMPARE(fileBytes(path(u"window.json"_qs)), cli.out);
}

void WindowActionsTest::openedDesignReadsAsInputAndSavesBackByteForByte() {
    // A design as the command line saves it: header, all 24 fields and parameters.
    const CliRun saved =
        runCli({u"--json"_qs, u"--title"_qs, u"反激 12 V"_qs, u"--notes"_qs,
                u"first line\nsecond"_qs, u"f=77"_qs, u"Bm=0.21"_qs, u"Jmax=5"_qs, u"BVdss=650"_qs},
               folder_->path());
    QCOMPARE(saved.status, 0);
    writeFile(path(u"design.json"_qs), saved.out);

    answerWith(path(u"design.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(watchdog_->boxes().isEmpty());
    // The fields as the command line reads the file; the count and count2 that it runs after
    // the file compute the same results from the same texts.
    const CliRun read = runCli({u"--input"_qs, path(u"design.json"_qs)}, folder_->path());
    QStringList expected;
    for (const QByteArray& line : read.out.split('\n').mid(0, int(quenvar::kFields.size())))
        expected << QString::fromUtf8(line);
    QCOMPARE(fieldTexts(*form_), expected);

    answerWith(path(u"again.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fileBytes(path(u"again.json"_qs)), saved.out);
}

void WindowActionsTest::openedPartialDesignComputesAsTheCommandLine() {
    writeFile(path(u"partial.json"_qs), "{\"Vo\": \"24\", \"Io\": \"1.5\", \"kspike\": \"0.4\"}\n");
    answerWith(path(u"partial.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(field(*form_, u"Vo"_qs)->text(), u"24"_qs);
    press("count");
    press("count2");
    answerWith(path(u"window.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    // With no command, the command line runs count and then count2 after the file.
    const CliRun cli =
        runCli({u"--json"_qs, u"--input"_qs, path(u"partial.json"_qs)}, folder_->path());
    QCOMPARE(fileBytes(path(u"window.json"_qs)), cli.out);
}

void WindowActionsTest::badDesignFileIsRefusedWithTheCommandLinesMessage_data() {
    QTest::addColumn<QByteArray>("contents");  // none: the file does not exist
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("cut short") << QByteArray("{\"Vo\": \"5\",");
    QTest::newRow("unknown field") << QByteArray("{\n  \"Vo\": \"5\",\n  \"Vout\": \"5\"\n}\n");
    QTest::newRow("result field alone") << QByteArray("{\"Np\": \"12\"}");
    QTest::newRow("null, not text") << QByteArray("{\"f\": null}");
    QTest::newRow("parameter that is no number") << QByteArray("{\"Vo\": \"9\", \"Jmax\": \"a\"}");
}

void WindowActionsTest::badDesignFileIsRefusedWithTheCommandLinesMessage() {
    QFETCH(QByteArray, contents);
    const QString file = path(u"bad.json"_qs);
    if (!contents.isNull()) writeFile(file, contents);
    const QStringList before = fieldTexts(*form_);

    answerWith(file);
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);

    const CliRun cli = runCli({u"--input"_qs, file}, folder_->path());
    QCOMPARE(cli.status, 2);
    const QByteArray prefix = "quenvar-cli: ";
    const QByteArray firstLine = cli.err.left(cli.err.indexOf('\n'));
    QVERIFY(firstLine.startsWith(prefix));
    const std::string message = firstLine.mid(prefix.size()).toStdString();
    QCOMPARE(watchdog_->boxes().size(), 1);
    QCOMPARE(watchdog_->boxes().front().text,
             QString::fromStdString(quenvar::form::errorBoxText(message)));
    QCOMPARE(fieldTexts(*form_), before);
}

void WindowActionsTest::reportReadsAsTheCommandLinesReport_data() {
    // Texts typed and buttons pressed in the window, in order, which are also the command line's
    // arguments: a button's name is its command's.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("computed") << QStringList{u"f=100"_qs, u"Bm=0.25"_qs, u"count"_qs, u"count2"_qs};
    QTest::newRow("count stopped at T") << QStringList{u"f=0"_qs, u"count"_qs, u"count2"_qs};
    QTest::newRow("square roots of negative numbers")
        << QStringList{u"Io=-5"_qs, u"X1=-2"_qs, u"count"_qs, u"count2"_qs};
    // A text typed after zero set it is no longer zero's.
    QTest::newRow("typed after zero")
        << QStringList{u"count"_qs, u"zero"_qs, u"f=100"_qs, u"Vo=5"_qs, u"count"_qs};
}

void WindowActionsTest::reportReadsAsTheCommandLinesReport() {
    QFETCH(QStringList, steps);
    for (const QString& step : steps) {
        if (step.contains(QLatin1Char('='))) {
            typeTexts({step});
        } else {
            press(step.toLatin1().constData());
        }
    }
    answerWith(path(u"window.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watchdog_->boxes().isEmpty());

    runCli(QStringList{u"--report"_qs, u"cli.pdf"_qs} + steps, folder_->path());
    QVERIFY(fileBytes(path(u"window.pdf"_qs)).startsWith("%PDF-"));
    const QByteArray cliText = pdfText(path(u"cli.pdf"_qs));
    QVERIFY(cliText.contains("Design checks"));
    QCOMPARE(asMadeByTheCommandLine(pdfText(path(u"window.pdf"_qs))), cliText);
}

void WindowActionsTest::reportOfAnOpenedDesignKeepsItsHeader() {
    const CliRun saved = runCli({u"--json"_qs, u"--title"_qs, u"Bench supply"_qs, u"--author"_qs,
                                 u"李工"_qs, u"Vo=15"_qs, u"Tcu=80"_qs},
                                folder_->path());
    writeFile(path(u"design.json"_qs), saved.out);
    answerWith(path(u"design.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    typeTexts({u"Io=3"_qs});
    press("count");
    answerWith(path(u"window.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watchdog_->boxes().isEmpty());

    runCli(
        {u"--input"_qs, u"design.json"_qs, u"Io=3"_qs, u"count"_qs, u"--report"_qs, u"cli.pdf"_qs},
        folder_->path());
    const QByteArray cliText = pdfText(path(u"cli.pdf"_qs));
    QVERIFY(cliText.contains("Bench supply"));
    QCOMPARE(asMadeByTheCommandLine(pdfText(path(u"window.pdf"_qs))), cliText);
}

// The report asks for its title, author and notes, shown as the design gives them; what the user
// changes heads the report as --title, --author and --notes do, and a design saved afterwards
// holds it.
void WindowActionsTest::reportAsksForItsHeaderWhichTheDesignKeeps() {
    writeFile(path(u"design.json"_qs),
              "{\"title\": \"Bench supply\", \"author\": \"李工\", \"Vo\": \"15\"}");
    answerWith(path(u"design.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    press("count");
    headerAnswer_ = quenvar::ui::HeaderFields{u"Charger 12 V"_qs, u"李工"_qs,
                                              u"Wind the primary first.\nThen the shield."_qs};
    answerWith(path(u"window.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watchdog_->boxes().isEmpty());
    QCOMPARE(headerShown_,
             (QList<quenvar::ui::HeaderFields>{{u"Bench supply"_qs, u"李工"_qs, QString()}}));
    QCOMPARE(asked_, (QList<FileChoice>{FileChoice::openDesign, FileChoice::writeReport}));

    runCli({u"--input"_qs, u"design.json"_qs, u"--title"_qs, u"Charger 12 V"_qs, u"--notes"_qs,
            u"Wind the primary first.\nThen the shield."_qs, u"count"_qs, u"--report"_qs,
            u"cli.pdf"_qs},
           folder_->path());
    const QByteArray cliText = pdfText(path(u"cli.pdf"_qs));
    QVERIFY(cliText.contains("Then the shield."));
    QCOMPARE(asMadeByTheCommandLine(pdfText(path(u"window.pdf"_qs))), cliText);

    // The next report shows the texts given last; a saved design holds them.
    headerAnswer_.reset();
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(headerShown_.last(),
             (quenvar::ui::HeaderFields{u"Charger 12 V"_qs, u"李工"_qs,
                                        u"Wind the primary first.\nThen the shield."_qs}));
    answerWith(path(u"saved.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(fileBytes(path(u"saved.json"_qs))
                .startsWith("{\n  \"title\": \"Charger 12 V\",\n  \"author\": \"李工\",\n  "
                            "\"notes\": \"Wind the primary first.\\u000aThen the shield.\",\n"));
}

void WindowActionsTest::cancellingTheReportHeaderAsksForNoFile() {
    headerAnswer_ = std::optional<quenvar::ui::HeaderFields>();
    answerWith(path(u"window.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(headerShown_.size(), 1);
    QVERIFY(asked_.isEmpty());
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
}

// A failure that the separator explains advises what to do in the window, not an option of the
// command line, and the report names the window as its maker.
void WindowActionsTest::reportSaysWhatToDoInTheWindow() {
    quenvar::testing::TestCommandHost commaOwner(',');
    TForm1 form(commaOwner);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.designActions().setHeaderAsker(
        [](const quenvar::ui::HeaderFields& given, QWidget&) { return std::optional(given); });
    form.designActions().setFileChooser(
        [this](FileChoice, QWidget&) { return path(u"comma.pdf"_qs); });
    QTest::mouseClick(form.findChild<QPushButton*>(u"count"_qs), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watchdog_->boxes().isEmpty());
    const QString text = QString::fromUtf8(pdfText(path(u"comma.pdf"_qs))).simplified();
    QVERIFY2(text.contains(u"count stopped at step 3 (n): Vf: '0.4' is not a valid floating "
                           "point value; the initial texts are written with '.', so type them "
                           "again with ','"_qs),
             qPrintable(text));
    QVERIFY(!text.contains(u"--decimal-separator"_qs));
    QVERIFY(text.contains(u"made by the Quenvar window "_qs));
}

// The window's own dialog: the texts given in its fields, the ones edited back, and a text left
// alone back exactly as given, line breaks included.
void WindowActionsTest::headerDialogShowsTheGivenTextsAndGivesTheEdited() {
    watchdog_.reset();  // the dialog is answered here
    const quenvar::ui::HeaderFields given{u"a\nb"_qs, u"李工"_qs, u"one\r\ntwo"_qs};
    quenvar::ui::HeaderFields shown;
    QTimer::singleShot(0, this, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        auto* title = dialog->findChild<QLineEdit*>(u"title"_qs);
        auto* author = dialog->findChild<QLineEdit*>(u"author"_qs);
        auto* notes = dialog->findChild<QPlainTextEdit*>(u"notes"_qs);
        QVERIFY(title != nullptr && author != nullptr && notes != nullptr);
        shown = {title->text(), author->text(), notes->toPlainText()};
        typeInto(author, u"A. Engineer"_qs);
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, u" three"_qs);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<quenvar::ui::HeaderFields> answer =
        quenvar::ui::askByHeaderDialog(given, *form_);
    QCOMPARE(shown[1], u"李工"_qs);
    QCOMPARE(shown[2], u"one\ntwo"_qs);
    QVERIFY(answer.has_value());
    QCOMPARE((*answer)[0], u"a\nb"_qs);  // not edited: as given
    QCOMPARE((*answer)[1], u"A. Engineer"_qs);
    QCOMPARE((*answer)[2], u"one\ntwo three"_qs);

    QTimer::singleShot(0, this, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            static_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(quenvar::ui::askByHeaderDialog(given, *form_), std::nullopt);
}

void WindowActionsTest::fileDialogsAddTheExtension_data() {
    QTest::addColumn<FileChoice>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("design") << FileChoice::saveDesign << u"design1"_qs << u"design1.json"_qs;
    QTest::newRow("design with its extension")
        << FileChoice::saveDesign << u"design1.json"_qs << u"design1.json"_qs;
    QTest::newRow("design with another") << FileChoice::saveDesign << u"d.txt"_qs << u"d.txt"_qs;
    QTest::newRow("report") << FileChoice::writeReport << u"r"_qs << u"r.pdf"_qs;
    QTest::newRow("report with its extension")
        << FileChoice::writeReport << u"r.PDF"_qs << u"r.PDF"_qs;
}

// Qt's own dialogs, answered as a user would: a name typed without an extension gets the one of
// the filter, so that the Open dialog, which lists design files and all files, shows it.
void WindowActionsTest::fileDialogsAddTheExtension() {
    QFETCH(FileChoice, choice);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    watchdog_.reset();  // the dialogs are answered here
    QStringList filters;
    const auto answer = [this, &filters](const QString& name) {
        QTimer::singleShot(0, this, [this, &filters, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            filters = dialog->nameFilters();
            dialog->setDirectory(folder_->path());
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    answer(typed);
    QCOMPARE(quenvar::ui::chooseByFileDialog(choice, *form_), path(chosen));
    writeFile(path(chosen), "{}");
    answer(chosen);
    QCOMPARE(quenvar::ui::chooseByFileDialog(FileChoice::openDesign, *form_), path(chosen));
    QCOMPARE(filters, (QStringList{u"Design files (*.json)"_qs, u"All files (*)"_qs}));
}

void WindowActionsTest::checksWindowFollowsEachPressOfCount() {
    QVERIFY(checksWindow() == nullptr);
    QTest::keyClick(form_.get(), Qt::Key_F2);
    quenvar::ui::ChecksWindow* window = checksWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->parent() == nullptr);  // a window of its own, no control of the form
    auto* status = window->findChild<QLabel*>(u"status"_qs);
    auto* checks = window->findChild<QTableWidget*>(u"checks"_qs);
    auto* parameters = window->findChild<QTableWidget*>(u"parameters"_qs);
    QVERIFY(status != nullptr && checks != nullptr && parameters != nullptr);
    QCOMPARE(checks->rowCount(), int(quenvar::kChecks.size()));
    QCOMPARE(parameters->rowCount(), int(quenvar::kParameterCount));
    QCOMPARE(status->text(),
             u"count has not run yet: the results are the form's sample texts, "
             "which no design computed"_qs);

    // Each check's name, verdict and value as quenvar-cli --checks --json writes them, a check a
    // line: the value a JSON number, a gauge's name in quotes, or null.
    const auto compareWithCli = [&](const QStringList& arguments) {
        const CliRun cli =
            runCli(QStringList{u"--json"_qs, u"--checks"_qs} + arguments, folder_->path());
        static const QRegularExpression line(
            uR"re(^    \{"name": "([^"]*)", .*"value": (null|"[^"]*"|[^,]*), "unit": .*"verdict": "([^"]*)")re"_qs);
        int row = 0;
        for (const QString& text : QString::fromUtf8(cli.out).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (!match.hasMatch()) continue;
            QVERIFY(row < checks->rowCount());
            QString value = match.captured(2);
            if (value == u"null"_qs) value.clear();
            if (value.startsWith(QLatin1Char('"'))) value = value.mid(1).chopped(1);
            QCOMPARE(checks->item(row, 1)->text(), match.captured(1));
            QCOMPARE(checks->item(row, 0)->text(), match.captured(3));
            QCOMPARE(checks->item(row, 2)->text(), value);
            ++row;
        }
        QCOMPARE(row, checks->rowCount());
    };
    // The form takes the keys again.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    typeTexts({u"Vo=12"_qs, u"Io=1.5"_qs});
    press("count");
    QCOMPARE(status->text(),
             u"count ran to its end: the ten results are computed from the texts given"_qs);
    compareWithCli({u"Vo=12"_qs, u"Io=1.5"_qs, u"count"_qs});

    // A stop at step 5 leaves T and every later result as they were.
    typeTexts({u"f=0"_qs});
    press("count");
    const CliRun stopped = runCli({u"f=0"_qs, u"count"_qs}, folder_->path());
    const QByteArray stopLine = stopped.err.left(stopped.err.indexOf('\n'));
    QVERIFY(stopLine.startsWith("quenvar-cli: count stopped at step 5 (T): "));
    QCOMPARE(status->text(),
             QString::fromUtf8(stopLine.mid(13)) +
                 u" — T, Np, Dp, Ns, Ds and Lp still show their texts from before"_qs);
    // count2 changes nothing that the checks read.
    press("count2");
    QVERIFY(status->text().startsWith(u"count stopped at step 5"_qs));

    press("zero");
    QCOMPARE(status->text(), u"zero set every field to 0: no result is computed"_qs);
    compareWithCli({u"zero"_qs});

    // The parameters that an opened design gives are used and shown.
    writeFile(path(u"parameters.json"_qs), "{\"Jmax\": \"4.5\"}");
    answerWith(path(u"parameters.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    const auto jmax = quenvar::indexOf(quenvar::Parameter::Jmax);
    QCOMPARE(parameters->item(int(jmax), 0)->text(), u"Jmax"_qs);
    QCOMPARE(parameters->item(int(jmax), 1)->text(), u"4.5"_qs);
    QCOMPARE(parameters->item(int(jmax), 2)->text(), u"6"_qs);
    QVERIFY(watchdog_->boxes().isEmpty());
}

// Opening a design after a press starts a new design: the checks window and a report describe the
// opened texts and say that no command has run on them, as --input does on the command line.
void WindowActionsTest::openingADesignAfterAPressStartsANewDesign() {
    typeTexts({u"Vo=24"_qs});
    press("count");
    QTest::keyClick(form_.get(), Qt::Key_F2);
    auto* status = checksWindow()->findChild<QLabel*>(u"status"_qs);
    auto* checks = checksWindow()->findChild<QTableWidget*>(u"checks"_qs);
    const int ipk = int(quenvar::indexOf(quenvar::Check::Ipk));
    QCOMPARE(checks->item(ipk, 2)->text(), u"6.019151846785219"_qs);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    writeFile(path(u"design.json"_qs), "{\"Vo\": \"12\"}");
    answerWith(path(u"design.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(field(*form_, u"Vo"_qs)->text(), u"12"_qs);
    QCOMPARE(status->text(),
             u"a design file gave the texts: no command has run on them, and no "
             "result is computed"_qs);
    QCOMPARE(checks->item(ipk, 2)->text(), QString());
    QCOMPARE(checks->item(ipk, 5)->text(), u"not computed"_qs);

    answerWith(path(u"window.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    const QByteArray opened = pdfText(path(u"window.pdf"_qs));
    QVERIFY(opened.contains("Commands run: none."));
    QVERIFY(opened.contains("They read no result"));
    runCli(
        {u"Vo=24"_qs, u"count"_qs, u"--input"_qs, u"design.json"_qs, u"--report"_qs, u"cli.pdf"_qs},
        folder_->path());
    QCOMPARE(asMadeByTheCommandLine(opened), pdfText(path(u"cli.pdf"_qs)));

    // The next press is the first of the opened design.
    press("count");
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(pdfText(path(u"window.pdf"_qs)).contains("Commands run: count."));
    QCOMPARE(checks->item(ipk, 2)->text(), u"3.034448451685113"_qs);
    QVERIFY(watchdog_->boxes().isEmpty());
}

// The core and the material are picked in the checks window by typing any part of a name: the
// next press gives Ae the core's area, and the checks are those of --checks with the same names; a
// name that the catalogue lacks is refused with the command line's message.
void WindowActionsTest::coreAndMaterialArePickedByName() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    auto* checks = checksWindow()->findChild<QTableWidget*>(u"checks"_qs);
    auto* core = checksWindow()->findChild<QComboBox*>(u"core"_qs);
    auto* material = checksWindow()->findChild<QComboBox*>(u"material"_qs);
    QVERIFY(checks != nullptr && core != nullptr && material != nullptr);
    QCOMPARE(core->count(), int(quenvar::cores::kCores.size()) + 1);  // and none
    const auto pick = [](QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    pick(core, u"etd 29"_qs);
    pick(material, u"3c95"_qs);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    press("count");
    QCOMPARE(field(*form_, u"Ae"_qs)->text(), u"0.7646746197140061"_qs);
    const CliRun cli = runCli({u"--checks"_qs, u"core=etd 29"_qs, u"material=3c95"_qs, u"count"_qs},
                              folder_->path());
    for (const char* name : {"Ku", "Pcu", "Bpk"}) {
        const int row = int(quenvar::indexOf(*quenvar::checkNamed(name)));
        QVERIFY2(cli.out.contains(
                     ("  " + checks->item(row, 0)->text().toLatin1()).leftJustified(8) +
                     QByteArray(name).leftJustified(16) + checks->item(row, 2)->text().toLatin1()),
                 name);
    }
    QVERIFY(watchdog_->boxes().isEmpty());

    pick(core, u"ETD92"_qs);
    QTRY_COMPARE(watchdog_->boxes().size(), 1);
    QCOMPARE(watchdog_->boxes().first().text.toStdString(),
             quenvar::form::errorBoxText("no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?"));
    QCOMPARE(core->currentText(), u"etd 29"_qs);  // the core that holds
}

// A parameter typed in the checks window is one given to the command line: the checks follow it
// and a saved design holds it; a text that is no number is refused with the command line's
// message, and an empty one gives the default back.
void WindowActionsTest::parameterTypedInTheChecksWindowIsTheCommandLines() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    quenvar::ui::ChecksWindow* window = checksWindow();
    QVERIFY(window != nullptr);
    auto* checks = window->findChild<QTableWidget*>(u"checks"_qs);
    auto* parameters = window->findChild<QTableWidget*>(u"parameters"_qs);
    QVERIFY(checks != nullptr && parameters != nullptr);
    press("count");
    press("count2");
    const int js = int(quenvar::indexOf(quenvar::Check::Js));
    QTableWidgetItem* jmax = parameters->item(int(quenvar::indexOf(quenvar::Parameter::Jmax)), 1);
    QVERIFY(jmax->flags().testFlag(Qt::ItemIsEditable));
    QCOMPARE(checks->item(js, 0)->text(), u"warn"_qs);  // 7.5 A/mm² against the default 6

    jmax->setText(u"8"_qs);  // what the cell's editor does when the user has typed
    QTRY_COMPARE(checks->item(js, 0)->text(), u"ok"_qs);
    form_->activateWindow();  // the form takes the keys again
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    answerWith(path(u"window.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    const CliRun cli = runCli({u"--json"_qs, u"Jmax=8"_qs}, folder_->path());
    QVERIFY(cli.out.contains("\"Jmax\": \"8\""));
    QCOMPARE(fileBytes(path(u"window.json"_qs)), cli.out);

    parameters->item(int(quenvar::indexOf(quenvar::Parameter::Jmax)), 1)->setText(u"8 A"_qs);
    QTRY_COMPARE(watchdog_->boxes().size(), 1);
    const CliRun refused = runCli({u"Jmax=8 A"_qs}, folder_->path());
    QCOMPARE(refused.status, 2);
    const QByteArray prefix = "quenvar-cli: ";
    const QByteArray firstLine = refused.err.left(refused.err.indexOf('\n'));
    QVERIFY(firstLine.startsWith(prefix));
    QCOMPARE(watchdog_->boxes().front().text, QString::fromStdString(quenvar::form::errorBoxText(
                                                  firstLine.mid(prefix.size()).toStdString())));
    QCOMPARE(parameters->item(int(quenvar::indexOf(quenvar::Parameter::Jmax)), 1)->text(), u"8"_qs);
    QCOMPARE(checks->item(js, 0)->text(), u"ok"_qs);

    parameters->item(int(quenvar::indexOf(quenvar::Parameter::Jmax)), 1)->setText(QString());
    QTRY_COMPARE(checks->item(js, 0)->text(), u"warn"_qs);
    // The facts of a row are no cells to type in.
    QVERIFY(!parameters->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
    QVERIFY(!checks->item(js, 2)->flags().testFlag(Qt::ItemIsEditable));
}

QUENVAR_WINDOW_TEST_MAIN(WindowActionsTest, QLocale::c())
#include "window_actions_test.moc"
