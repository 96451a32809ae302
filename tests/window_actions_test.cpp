// The window's design files, reports and checks, driven by their shortcuts and menu on the
// offscreen platform and held to the command line: a design saved by the window holds the bytes
// that quenvar-cli --json writes, a file opened reads as --input reads it and is refused with
// its message, a report reads as --report's does, and the checks window shows --checks' values.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "TApplication.h"
#include "Unit1.h"
#include "checks_window.h"
#include "design_actions.h"
#include "error_box_text.h"
#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/cores.h"
#include "quenvar/design_file.h"
#include "quenvar/design_session.h"
#include "quenvar/switching_period.h"
#include "switching_period_drawing.h"
#include "window_test_support.h"

using quenvar::testing::field;
using quenvar::testing::fieldTexts;
using quenvar::testing::ModalBoxWatchdog;
using quenvar::testing::typeInto;
using quenvar::ui::FileChoice;

Q_DECLARE_METATYPE(FileChoice)

namespace {

// A check's row in the checks window, under its group.
QTreeWidgetItem* checkRow(QTreeWidget& checks, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        checks.findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.size() == 1 ? found.front() : nullptr;
}

// The verdict column as the window shows --checks' verdict in its default language, the form's
// Chinese: a mark and a word.
QString shownVerdict(const QString& cliVerdict) {
    static const QHash<QString, QString> kShown{{u"ok"_qs, u"✓ 通过"_qs},
                                                {u"warn"_qs, u"▲ 警告"_qs},
                                                {u"fail"_qs, u"■ 失败"_qs},
                                                {u"info"_qs, u"· 信息"_qs},
                                                {u"n/a"_qs, u"– 不适用"_qs}};
    return kShown.value(cliVerdict, u"?"_qs + cliVerdict);
}

// The full digits of a check's value, as a copy from the window gives them.
QString copiedValue(quenvar::ui::ChecksWindow& window, QTreeWidget& checks, const QString& name) {
    QTreeWidgetItem* row = checkRow(checks, name);
    if (row == nullptr) return u"no row "_qs + name;
    checks.setCurrentItem(row);
    return window.selectedValueText();
}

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

// A text with no blank or line end: pdftotext ends a line wherever the report broke it, which in
// Chinese is between any two characters.
QString unbroken(QString text) {
    static const QRegularExpression kBlanks(u"\\s+"_qs);
    return text.remove(kBlanks);
}

// A check as quenvar-cli --checks prints it for people: the verdict, the name, the value ("-"
// for none) and the unit.
struct CliCheck {
    QString verdict;
    QString name;
    QString value;
    QString unit;
};

QList<CliCheck> cliChecks(const QByteArray& out) {
    const QString text = QString::fromUtf8(out);
    static const QRegularExpression kColumns(u"^  (\\S+) +(\\S+) +(\\S+) +(.*)$"_qs);
    static const QRegularExpression kGap(u" {2,}"_qs);  // a unit may hold single blanks
    QList<CliCheck> checks;
    for (const QString& line : text.mid(text.indexOf(u"\nDesign checks:\n"_qs)).split(u'\n')) {
        const QRegularExpressionMatch match = kColumns.match(line);
        if (match.hasMatch()) {
            checks.append({match.captured(1), match.captured(2), match.captured(3),
                           match.captured(4).split(kGap).value(0)});
        }
    }
    return checks;
}

// A verdict as a Chinese report's table shows it, a warning or a failure behind its sign.
QString chineseVerdict(const QString& cliVerdict) {
    static const QHash<QString, QString> kShown{{u"ok"_qs, u"通过"_qs},
                                                {u"warn"_qs, u"▲ 警告"_qs},
                                                {u"fail"_qs, u"■ 失败"_qs},
                                                {u"info"_qs, u"信息"_qs},
                                                {u"n/a"_qs, u"不适用"_qs}};
    return kShown.value(cliVerdict, u"?"_qs + cliVerdict);
}

// The faces that pdffonts lists for a PDF, by their PostScript names, each embedded.
QStringList embeddedFaces(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {pdf});
    process.waitForFinished(60000);
    QStringList faces;
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {
        // name, type words, encoding, then emb sub uni and the object's id; a subset's name after
        // its tag ("ABCDEF+").
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        if (columns.size() >= 7 && columns[columns.size() - 5] == u"yes")
            faces << QString(columns.first()).remove(QRegularExpression(u"^[A-Z]{6}\\+"_qs));
    }
    return faces;
}

// The installed or built-in face of a PostScript name ("QuenvarReportSansCJK-Bold"): the family
// of Qt's font database that the name spells without blanks, in the style that it names.
QRawFont faceNamed(const QString& postscriptName) {
    const QString family = postscriptName.section(u'-', 0, 0);
    for (const QString& installed : QFontDatabase::families()) {
        if (QString(installed).remove(u' ') != family) continue;
        QFont font(installed);
        font.setBold(postscriptName.endsWith(u"-Bold"));
        const QRawFont face = QRawFont::fromFont(font);
        if (face.isValid() && face.familyName() == installed) return face;
    }
    return {};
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
    void reportSaysWhatToDoInTheWindow_data();
    void reportSaysWhatToDoInTheWindow();
    void headerDialogShowsTheGivenTextsAndGivesTheEdited();
    void fileDialogsAddTheExtension_data();
    void fileDialogsAddTheExtension();
    void checksWindowFollowsEachPressOfCount();
    void parameterTypedInTheChecksWindowIsTheCommandLines();
    void openingADesignAfterAPressStartsANewDesign();
    void coreAndMaterialArePickedByName();
    void checksWindowReadsInEitherLanguage_data();
    void checksWindowReadsInEitherLanguage();
    void checksWindowDescribesThePeriodInItsMode_data();
    void checksWindowDescribesThePeriodInItsMode();
    void periodLabelsStayApartInEveryMode_data();
    void periodLabelsStayApartInEveryMode();
    void chineseReportSpeaksTheWindowsLanguage();
    void chineseReportNeedsOnlyItsBuiltInFaces();
    void checksWindowTabsThroughEveryControl();
    void formTellsWhatThePressLeft();

  private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    // The chooser answers with this path, and notes what it was asked for.
    void answerWith(const QString& answer);
    void press(const char* button);
    void typeTexts(const QStringList& texts);
    quenvar::ui::ChecksWindow* checksWindow() const;
    // A report of the window in its default language, Chinese, of the initial texts with the
    // efficiency typed in percent; its path.
    QString chineseReport();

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
    Application->UseLanguage(QString());  // the form's own, for the next test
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

QString WindowActionsTest::chineseReport() {
    typeTexts({u"efficiency=86"_qs});
    press("count");
    answerWith(path(u"zh.pdf"_qs));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    return path(u"zh.pdf"_qs);
}

void WindowActionsTest::theBackgroundMenuHoldsTheActionsAndAFieldKeepsItsOwn() {
    QStringList actions;
    for (const QAction* action : form_->actions())
        actions << action->text() + QLatin1Char(' ') + action->shortcut().toString();
    // In the window's default language, the form's Chinese (--language en shows the English).
    QCOMPARE(actions, (QStringList{u"打开设计… Ctrl+O"_qs, u"保存设计… Ctrl+S"_qs,
                                   u"生成报告… Ctrl+P"_qs, u"设计校核 F2"_qs}));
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
    QCOMPARE(menuOver(label),
             (QStringList{u"打开设计…"_qs, u"保存设计…"_qs, u"生成报告…"_qs, u"设计校核"_qs}));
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

// A report follows the window's language: in English (--language en) it reads as the command
// line's report, word for word but for its maker.
void WindowActionsTest::reportReadsAsTheCommandLinesReport() {
    QFETCH(QStringList, steps);
    Application->UseLanguage(u"en"_qs);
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
    Application->UseLanguage(u"en"_qs);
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
    Application->UseLanguage(u"en"_qs);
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
// command line, and the report names the window as its maker, in the window's language. The
// system's message stays as it is.
void WindowActionsTest::reportSaysWhatToDoInTheWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("maker");
    QTest::newRow("en") << u"en"_qs
                        << u"count stopped at step 3 (n): Vf: '0.4' is not a valid floating point "
                           "value; the initial texts are written with '.', so type them again "
                           "with ','"_qs
                        << u"made by the Quenvar window "_qs;
    QTest::newRow("zh") << u"zh"_qs
                        << u"count 在第 3 步（n）停止：Vf: '0.4' is not a valid floating point "
                           "value；初始文本用 '.' 书写，请用 ',' 重新输入"_qs
                        << u"由 Quenvar 窗口 "_qs;
}

void WindowActionsTest::reportSaysWhatToDoInTheWindow() {
    QFETCH(QString, language);
    QFETCH(QString, failure);
    QFETCH(QString, maker);
    Application->UseLanguage(language);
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
    QVERIFY2(text.contains(failure), qPrintable(text));
    QVERIFY(!text.contains(u"--decimal-separator"_qs));
    QVERIFY(text.contains(maker));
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
    // In the window's default language, the form's Chinese.
    QCOMPARE(filters, (QStringList{u"设计文件 (*.json)"_qs, u"所有文件 (*)"_qs}));
}

void WindowActionsTest::checksWindowFollowsEachPressOfCount() {
    QVERIFY(checksWindow() == nullptr);
    QTest::keyClick(form_.get(), Qt::Key_F2);
    quenvar::ui::ChecksWindow* window = checksWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->parent() == nullptr);  // a window of its own, no control of the form
    auto* status = window->findChild<QLabel*>(u"status"_qs);
    auto* checks = window->findChild<QTreeWidget*>(u"checks"_qs);
    auto* jmaxInput = window->findChild<QLineEdit*>(u"Jmax"_qs);
    QVERIFY(status != nullptr && checks != nullptr && jmaxInput != nullptr);
    QCOMPARE(checks->topLevelItemCount(), 7);  // the groups
    int rows = 0;
    for (int group = 0; group < checks->topLevelItemCount(); ++group)
        rows += checks->topLevelItem(group)->childCount();
    QCOMPARE(rows, int(quenvar::kChecks.size()));
    // In the window's language, Chinese unless --language en.
    QCOMPARE(status->text(), u"count 尚未运行：结果是窗体的示例文本，不是设计算出的"_qs);

    // Each check's name, verdict and value as quenvar-cli --checks --json writes them, a check a
    // line: the value a JSON number, a gauge's name in quotes, or null.
    const auto compareWithCli = [&](const QStringList& arguments) {
        const CliRun cli =
            runCli(QStringList{u"--json"_qs, u"--checks"_qs} + arguments, folder_->path());
        static const QRegularExpression line(
            uR"re(^    \{"name": "([^"]*)", .*"value": (null|"[^"]*"|[^,]*), "unit": .*"verdict": "([^"]*)")re"_qs);
        int compared = 0;
        for (const QString& text : QString::fromUtf8(cli.out).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (!match.hasMatch()) continue;
            QString value = match.captured(2);
            if (value == u"null"_qs) value.clear();
            if (value.startsWith(QLatin1Char('"'))) value = value.mid(1).chopped(1);
            QTreeWidgetItem* row = checkRow(*checks, match.captured(1));
            QVERIFY2(row != nullptr, qPrintable(match.captured(1)));
            QCOMPARE(row->text(0), shownVerdict(match.captured(3)));
            QCOMPARE(copiedValue(*window, *checks, match.captured(1)), value);
            ++compared;
        }
        QCOMPARE(compared, rows);
    };
    // The form takes the keys again.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    typeTexts({u"Vo=12"_qs, u"Io=1.5"_qs});
    press("count");
    QCOMPARE(status->text(), u"count 已运行到底：十个结果由给定的文本算出"_qs);
    compareWithCli({u"Vo=12"_qs, u"Io=1.5"_qs, u"count"_qs});

    // A stop at step 5 leaves T and every later result as they were.
    typeTexts({u"f=0"_qs});
    press("count");
    const CliRun stopped = runCli({u"f=0"_qs, u"count"_qs}, folder_->path());
    const QByteArray stopLine = stopped.err.left(stopped.err.indexOf('\n'));
    const QByteArray stopPrefix = "quenvar-cli: count stopped at step 5 (T): ";
    QVERIFY(stopLine.startsWith(stopPrefix));
    // The system's message as the command line gives it, in the window's words.
    QCOMPARE(status->text(), u"count 在第 5 步（T）停止："_qs +
                                 QString::fromUtf8(stopLine.mid(stopPrefix.size())) +
                                 u" — T、Np、Dp、Ns、Ds 和 Lp 仍显示之前的文本"_qs);
    // count2 changes nothing that the checks read.
    press("count2");
    QVERIFY(status->text().startsWith(u"count 在第 5 步"_qs));

    press("zero");
    QCOMPARE(status->text(), u"zero 已将每个字段置为 0：没有算出任何结果"_qs);
    compareWithCli({u"zero"_qs});

    // The parameters that an opened design gives are used and shown.
    writeFile(path(u"parameters.json"_qs), "{\"Jmax\": \"4.5\"}");
    answerWith(path(u"parameters.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(jmaxInput->text(), u"4.5"_qs);
    QCOMPARE(jmaxInput->placeholderText(), u"6"_qs);  // the default
    QVERIFY(watchdog_->boxes().isEmpty());
}

// Opening a design after a press starts a new design: the checks window and a report describe the
// opened texts and say that no command has run on them, as --input does on the command line.
void WindowActionsTest::openingADesignAfterAPressStartsANewDesign() {
    typeTexts({u"Vo=24"_qs});
    press("count");
    QTest::keyClick(form_.get(), Qt::Key_F2);
    auto* status = checksWindow()->findChild<QLabel*>(u"status"_qs);
    auto* checks = checksWindow()->findChild<QTreeWidget*>(u"checks"_qs);
    QTreeWidgetItem* ipk = checkRow(*checks, u"Ipk"_qs);
    QCOMPARE(ipk->text(2), u"6.019 A"_qs);
    QCOMPARE(copiedValue(*checksWindow(), *checks, u"Ipk"_qs), u"6.019151846785219"_qs);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    writeFile(path(u"design.json"_qs), "{\"Vo\": \"12\"}");
    answerWith(path(u"design.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(field(*form_, u"Vo"_qs)->text(), u"12"_qs);
    QCOMPARE(status->text(), u"设计文件给出了文本：尚未对其运行任何命令，也没有算出任何结果"_qs);
    QCOMPARE(ipk->text(2), QString());
    QCOMPARE(ipk->text(3), u"未计算"_qs);  // not computed

    // The report in English, to be read against the command line's.
    Application->UseLanguage(u"en"_qs);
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
    QCOMPARE(ipk->text(2), u"3.034 A"_qs);
    QCOMPARE(copiedValue(*checksWindow(), *checks, u"Ipk"_qs), u"3.034448451685113"_qs);
    QVERIFY(watchdog_->boxes().isEmpty());
}

// The core and the material are picked in the checks window by typing any part of a name: the
// next press gives Ae the core's area, and the checks are those of --checks with the same names; a
// name that the catalogue lacks is refused with the command line's message.
void WindowActionsTest::coreAndMaterialArePickedByName() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    auto* checks = checksWindow()->findChild<QTreeWidget*>(u"checks"_qs);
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
    static const QRegularExpression cliLine(u"^  (\\S+) +(\\S+) +(\\S+)"_qs);
    for (const QString& name : {u"Ku"_qs, u"Pcu"_qs, u"Bpk"_qs}) {
        bool found = false;
        for (const QString& text : QString::fromUtf8(cli.out).split(u'\n')) {
            const QRegularExpressionMatch match = cliLine.match(text);
            if (!match.hasMatch() || match.captured(2) != name) continue;
            found = true;
            QCOMPARE(checkRow(*checks, name)->text(0), shownVerdict(match.captured(1)));
            QCOMPARE(copiedValue(*checksWindow(), *checks, name), match.captured(3));
        }
        QVERIFY2(found, qPrintable(name));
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
    auto* checks = window->findChild<QTreeWidget*>(u"checks"_qs);
    auto* jmax = window->findChild<QLineEdit*>(u"Jmax"_qs);
    QVERIFY(checks != nullptr && jmax != nullptr);
    press("count");
    press("count2");
    QTreeWidgetItem* js = checkRow(*checks, u"Js"_qs);
    QCOMPARE(js->text(0), shownVerdict(u"warn"_qs));  // 7.5 A/mm² against the default 6
    // Typed and ended with Return, as the user does.
    const auto type = [&](const QString& text) {
        jmax->setFocus();
        jmax->selectAll();
        if (text.isEmpty())
            QTest::keyClick(jmax, Qt::Key_Delete);
        else
            QTest::keyClicks(jmax, text);
        QTest::keyClick(jmax, Qt::Key_Return);
    };

    type(u"8"_qs);
    QTRY_COMPARE(js->text(0), shownVerdict(u"ok"_qs));
    form_->activateWindow();  // the form takes the keys again
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    answerWith(path(u"window.json"_qs));
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    const CliRun cli = runCli({u"--json"_qs, u"Jmax=8"_qs}, folder_->path());
    QVERIFY(cli.out.contains("\"Jmax\": \"8\""));
    QCOMPARE(fileBytes(path(u"window.json"_qs)), cli.out);

    type(u"8 A"_qs);
    QTRY_COMPARE(watchdog_->boxes().size(), 1);
    const CliRun refused = runCli({u"Jmax=8 A"_qs}, folder_->path());
    QCOMPARE(refused.status, 2);
    const QByteArray prefix = "quenvar-cli: ";
    const QByteArray firstLine = refused.err.left(refused.err.indexOf('\n'));
    QVERIFY(firstLine.startsWith(prefix));
    QCOMPARE(watchdog_->boxes().front().text, QString::fromStdString(quenvar::form::errorBoxText(
                                                  firstLine.mid(prefix.size()).toStdString())));
    QCOMPARE(jmax->text(), u"8"_qs);  // the text that holds
    QCOMPARE(js->text(0), shownVerdict(u"ok"_qs));

    type(QString());
    QTRY_COMPARE(js->text(0), shownVerdict(u"warn"_qs));
    // The facts of a row are no cells to type in.
    QVERIFY(!js->flags().testFlag(Qt::ItemIsEditable));
}

// The checks window of a failing design (Bsat=0.05) in the window's two languages: its title
// counts the verdicts, its summary names what fails and warns, a check's row shows its verdict
// by mark and word, its value in four digits (the full ones on hover and in a copy) and its
// reason, under its group; no text is cut at the window's default size beside the form.
void WindowActionsTest::checksWindowReadsInEitherLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("bpk");  // verdict, value, reason, group
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("jmaxDescription");
    QTest::newRow("zh")
        << u"zh"_qs << u"设计校核 — 3 项失败，3 项警告"_qs
        << u"3 项失败：Bpk、Bpk_whole、Bpk_prop 高于 Bsat：磁芯饱和。3 项警告："
           "Ds_delta 应改用利兹线或更细的股线；Jp、Js 高于 Jmax。13 项通过，48 项信息，"
           "20 项不适用。"_qs
        << QStringList{u"■ 失败"_qs, u"99.16 mT"_qs, u"高于 Bsat：磁芯饱和"_qs, u"磁芯与气隙"_qs}
        << QStringList{u"结论"_qs, u"校核项"_qs, u"数值"_qs, u"原因"_qs}
        << u"允许的最大电流密度 (A/mm²)"_qs;
    QTest::newRow("en") << u"en"_qs << u"Design checks — 3 failures, 3 warnings"_qs
                        << u"3 failures: Bpk, Bpk_whole, Bpk_prop above Bsat: the core saturates. "
                           "3 warnings: Ds_delta use litz or thinner strands; Jp, Js above Jmax. "
                           "13 ok, 48 info, 20 n/a."_qs
                        << QStringList{u"■ fail"_qs, u"99.16 mT"_qs,
                                       u"above Bsat: the core saturates"_qs, u"core and gap"_qs}
                        << QStringList{u"Verdict"_qs, u"Check"_qs, u"Value"_qs, u"Reason"_qs}
                        << u"highest current density allowed (A/mm²)"_qs;
}

void WindowActionsTest::checksWindowReadsInEitherLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, summary);
    QFETCH(QStringList, bpk);
    QFETCH(QStringList, headings);
    QFETCH(QString, jmaxDescription);
    Application->UseLanguage(language);
    quenvar::DesignSession session;
    session.setParameter(quenvar::Parameter::Bsat, "0.05");
    quenvar::testing::DomainErrorLog log;
    session.press(quenvar::Command::count, log);
    const quenvar::CheckResults results = session.checks();
    // The window takes its language when it is made, and the form's back after the test.
    struct BackToTheDefault {
        ~BackToTheDefault() { Application->UseLanguage(QString()); }
    } backToTheDefault;
    quenvar::ui::ChecksWindow window;
    window.showChecks(session.status(), results, session.parameterTexts(),
                      session.parameters().values, '.', session.switchingPeriod(results));
    window.placeBeside(*form_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.findChild<QLabel*>(u"summary"_qs)->text(), summary);
    auto* checks = window.findChild<QTreeWidget*>(u"checks"_qs);
    QTreeWidgetItem* row = checkRow(*checks, u"Bpk"_qs);
    QVERIFY(row != nullptr);
    QCOMPARE((QStringList{row->text(0), row->text(2), row->text(3), row->parent()->text(0)}), bpk);
    QCOMPARE(row->toolTip(2), u"0.099156024921568 T"_qs);
    QStringList shownHeadings;
    for (int column = 0; column < checks->columnCount(); ++column)
        shownHeadings << checks->headerItem()->text(column);
    QCOMPARE(shownHeadings, headings);
    // A copy gives the full digits.
    checks->setCurrentItem(row);
    auto* copy = checks->findChild<QAction*>(u"copyValue"_qs);
    QVERIFY(copy != nullptr);
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"0.099156024921568"_qs);
    // The detail pane names the selected check's meaning and limit in the language.
    const QString detail = window.findChild<QPlainTextEdit*>(u"detail"_qs)->toPlainText();
    QVERIFY2(detail.startsWith(u"Bpk — "_qs + (language == u"zh"_qs ? u"峰值磁通密度"_qs
                                                                    : u"peak flux density"_qs)),
             qPrintable(detail));
    QVERIFY2(detail.contains(language == u"zh"_qs ? u"警告 > 0.2 (Bm), 失败 > 0.05 (Bsat)"_qs
                                                  : u"warn > 0.2 (Bm), fail > 0.05 (Bsat)"_qs),
             qPrintable(detail));
    auto* jmax = window.findChild<QLineEdit*>(u"Jmax"_qs);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(jmax);
    QCOMPARE(told->text(QAccessible::Name), u"Jmax"_qs);
    QCOMPARE(told->text(QAccessible::Description), jmaxDescription);

    // Nothing cut: each cell's text within its column, a group's across the columns, and each
    // label's text within the label.
    const QHeaderView* header = checks->header();
    int allColumns = 0;
    for (int column = 0; column < checks->columnCount(); ++column)
        allColumns += header->sectionSize(column);
    for (int group = 0; group < checks->topLevelItemCount(); ++group) {
        QTreeWidgetItem* groupRow = checks->topLevelItem(group);
        QVERIFY2(QFontMetrics(groupRow->font(0)).horizontalAdvance(groupRow->text(0)) +
                         checks->indentation() <=
                     allColumns,
                 qPrintable(groupRow->text(0)));
        for (int child = 0; child < groupRow->childCount(); ++child) {
            QTreeWidgetItem* item = groupRow->child(child);
            for (int column = 0; column < checks->columnCount(); ++column) {
                const int indent = column == 0 ? 2 * checks->indentation() : 0;
                QVERIFY2(QFontMetrics(item->font(column)).horizontalAdvance(item->text(column)) +
                                 indent <=
                             header->sectionSize(column),
                         qPrintable(item->text(1) + u' ' + item->text(column)));
            }
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->text()));
        } else {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
    }
    // Beside the form, within the screen.
    const QRect available = form_->screen()->availableGeometry();
    const auto shown = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(shown(window.frameGeometry()) + u" in "_qs + shown(available)));
    QVERIFY(!window.frameGeometry().intersects(form_->frameGeometry()) ||
            window.frameGeometry().width() >= available.width() / 2);
}

// The checks window draws the period in the mode that mode_low gives and describes it, for a
// screen reader, in the window's language: the mode, its ratio, the currents and the times in
// four digits, as worked by hand in switching_period_test.cpp (the worked example: KDP = 31/30,
// Dd = 30/61; the continuous design, Lp = 0.5 mH: KRP = ΔI/peak with ΔI = 93.5/65 A about the
// mean 2·Pin/DCVmin = 1.492 A).
void WindowActionsTest::checksWindowDescribesThePeriodInItsMode_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");  // NAME=TEXT before count, or the file to open
    QTest::addColumn<QString>("description");
    QTest::newRow("en, the worked example: discontinuous")
        << u"en"_qs << QStringList{}
        << u"Discontinuous conduction at DCVmin, KDP = 1.033: the primary current rises from 0 "
           "to 3.034 A while the switch conducts, for Dd·T = 7.566 µs; the secondary current "
           "then falls from 22.88 A to 0 over the reset time, 7.566 µs, and no current flows "
           "from 15.13 µs to the end of the period, T = 15.38 µs."_qs;
    QTest::newRow("zh, the worked example: discontinuous")
        << u"zh"_qs << QStringList{}
        << u"DCVmin 下为断续导通模式，KDP = 1.033：开关管导通期间，初级电流从 0 上升到 3.034 A，"
           "导通时间 Dd·T = 7.566 µs；随后次级电流从 22.88 A 下降，经复位时间 7.566 µs 降到 0，"
           "从 15.13 µs 起直到周期结束均无电流，周期 T = 15.38 µs。"_qs;
    QTest::newRow("en, a larger Lp: continuous")
        << u"en"_qs << QStringList{u"continuous_design.json"_qs}
        << u"Continuous conduction at DCVmin, KRP = 0.6504: the primary current rises from "
           "773.1 mA to 2.212 A while the switch conducts, for D_ccm·T = 7.692 µs; the secondary "
           "current then falls from 16.68 A to 5.83 A by the end of the period, T = 15.38 µs."_qs;
    QTest::newRow("zh, a larger Lp: continuous")
        << u"zh"_qs << QStringList{u"continuous_design.json"_qs}
        << u"DCVmin 下为连续导通模式，KRP = 0.6504：开关管导通期间，初级电流从 773.1 mA 上升到 "
           "2.212 A，导通时间 D_ccm·T = 7.692 µs；随后次级电流从 16.68 A 下降到 5.83 A，直到周期"
           "结束，周期 T = 15.38 µs。"_qs;
    // count stops at Np, before Lp.
    QTest::newRow("zh, no mode_low: the boundary")
        << u"zh"_qs << QStringList{u"Bm=x"_qs}
        << u"mode_low 没有数值（未计算），故按 D、Ipk 与 Ispk 所假定的两种模式边界绘制：开关管导通"
           "期间，初级电流从 0 上升到 3.034 A，导通时间 D·T = 7.566 µs；随后次级电流从 22.88 A "
           "下降，到周期结束时降为 0，周期 T = 15.38 µs。"_qs;
    QTest::newRow("en, no voltage across the primary")
        << u"en"_qs << QStringList{u"Vds_on=93.5"_qs} << u"Not drawn: mode_low is not above 0"_qs;
}

void WindowActionsTest::checksWindowDescribesThePeriodInItsMode() {
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, description);
    Application->UseLanguage(language);
    struct BackToTheDefault {
        ~BackToTheDefault() { Application->UseLanguage(QString()); }
    } backToTheDefault;
    quenvar::DesignSession session;
    quenvar::testing::DomainErrorLog log;
    if (!texts.isEmpty() && texts.front().endsWith(u".json"_qs)) {
        QFile file(QStringLiteral(QUENVAR_TEST_DATA "/") + texts.front());
        QVERIFY(file.open(QIODevice::ReadOnly));
        session.open(quenvar::parseDesign(file.readAll().toStdString()));
    } else {
        for (const QString& text : texts) {
            const QString name = text.section(u'=', 0, 0), value = text.section(u'=', 1);
            if (const auto parameter = quenvar::parameterNamed(name.toStdString())) {
                session.setParameter(*parameter, value.toStdString());
            } else {
                const auto named = quenvar::fieldNamed(name.toStdString());
                QVERIFY(named.has_value());
                session.setText(*named, value.toStdString());
            }
        }
        session.press(quenvar::Command::count, log);
    }
    const quenvar::CheckResults results = session.checks();
    quenvar::ui::ChecksWindow window;
    const quenvar::Language spoken =
        language == u"zh"_qs ? quenvar::Language::chinese : quenvar::Language::english;
    window.showChecks(session.status(), results, session.parameterTexts(),
                      session.parameters().values, '.', session.switchingPeriod(results, spoken));
    auto* period = window.findChild<QWidget*>(u"switchingPeriod"_qs);
    QVERIFY(period != nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(period)->text(QAccessible::Description),
             description);
}

// The labels of the drawing never overlap, whatever the mode and however close its times and
// currents lie: periods at the edges of each mode, in both languages' words, in a checks window
// at its narrowest and at a report's width.
void WindowActionsTest::periodLabelsStayApartInEveryMode_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVariantList>("shape");  // PeriodShape's numbers in its order, then deadTime
    QTest::addColumn<QString>("dutyName");
    const struct {
        const char* name;
        QVariantList shape;
        const char* dutyName;
    } shapes[] = {
        // The worked example: the reset ends 1/61 of T before its end.
        {"discontinuous, a short dead time",
         {30.0 / 61, 30.0 / 61, 0.0, 3.034, 22.88, 0.0, 1.538e-5, true},
         "Dd"},
        // 0, D·T and the reset's end all close to the start.
        {"discontinuous, short times", {0.01, 0.01, 0.0, 60.0, 452.0, 0.0, 1e-5, true}, "Dd"},
        // D·T, the reset's end and T all close to the end.
        {"discontinuous, late times", {0.97, 0.02, 0.0, 0.2, 1.5, 0.0, 1e-5, true}, "Dd"},
        // Each valley just under its peak: KRP = 0.01.
        {"continuous, a small ripple",
         {0.5, 0.5, 2.178, 2.2, 16.59, 16.42, 1.538e-5, false},
         "D_ccm"},
        // Each valley just above 0: KRP = 0.999.
        {"continuous, a ripple near 1",
         {0.5, 0.5, 0.002985, 2.985, 22.51, 0.02251, 1.538e-5, false},
         "D_ccm"},
        {"the boundary, a short on time", {0.005, 0.995, 0.0, 300.0, 3.0, 0.0, 1e-5, false}, "D"},
    };
    for (const char* language : {"en", "zh"}) {
        for (const int width : {300, 900}) {
            for (const auto& shape : shapes) {
                QTest::addRow("%s, %d px, %s", language, width, shape.name)
                    << QString::fromLatin1(language) << width << shape.shape
                    << QString::fromLatin1(shape.dutyName);
            }
        }
    }
}

void WindowActionsTest::periodLabelsStayApartInEveryMode() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QFETCH(QVariantList, shape);
    QFETCH(QString, dutyName);
    const quenvar::Language words =
        language == u"zh"_qs ? quenvar::Language::chinese : quenvar::Language::english;
    const auto word = [words](std::string_view english) {
        return QString::fromUtf8(quenvar::translated(english, words));
    };
    using namespace quenvar;
    const bool deadTime = shape[7].toBool();
    // The longest line of a mode.
    const QString mode = QString::fromUtf8(
        modeLine({.mode = deadTime ? PeriodMode::discontinuous : PeriodMode::continuous,
                  .modeRatio = 0.6504,
                  .dutyCycle = 0.5,
                  .resetFraction = 0.5,
                  .primaryValley = 0,
                  .primaryPeak = 1,
                  .secondaryPeak = 1,
                  .secondaryValley = 0,
                  .period = 1},
                 '.', words));
    const form::PeriodShape period{shape[0].toDouble(),
                                   shape[1].toDouble(),
                                   shape[2].toDouble(),
                                   shape[3].toDouble(),
                                   shape[4].toDouble(),
                                   shape[5].toDouble(),
                                   shape[6].toDouble(),
                                   deadTime,
                                   dutyName,
                                   mode};
    const form::PeriodWords labels{word(kPeriodTitle),           word(kPrimaryCurrentWords),
                                   word(kSecondaryCurrentWords), word(kPrimaryPeakLabel),
                                   word(kPrimaryValleyLabel),    word(kSecondaryPeakLabel),
                                   word(kSecondaryValleyLabel),  word(kResetEndLabel)};
    QImage image(width, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QList<QRectF> boxes = form::drawSwitchingPeriod(
        painter, QRectF(image.rect()).adjusted(8, 8, -8, -8), period, labels,
        QApplication::font().families(), u'.', QFont::PreferFullHinting);
    QVERIFY(boxes.size() >= 12);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const auto shown = [](const QRectF& box) {
                return QStringLiteral("(%1, %2 %3×%4)")
                    .arg(box.x())
                    .arg(box.y())
                    .arg(box.width())
                    .arg(box.height());
            };
            QVERIFY2(!boxes[i].intersects(boxes[j]),
                     qPrintable(QStringLiteral("the texts at %1 and %2 overlap")
                                    .arg(shown(boxes[i]), shown(boxes[j]))));
        }
    }
}

// A report of the window in Chinese, its default language: every text of the report's own in
// Chinese, each written here by hand from the catalogue, with the names, units, numbers, formulas
// and sources as they are, and each check's value with all its shortest digits as quenvar-cli
// --checks prints it. Compared without blanks, which pdftotext puts where a line broke.
void WindowActionsTest::chineseReportSpeaksTheWindowsLanguage() {
    const QString pdf = chineseReport();
    QVERIFY(watchdog_->boxes().isEmpty());
    const QString text = QString::fromUtf8(pdfText(pdf));
    const QString caption = unbroken(form_->windowTitle());
    QString body = unbroken(text);
    QVERIFY(body.startsWith(caption));
    // The footers, out of the way of a table that runs on to the next page.
    const qsizetype pages = body.count(QRegularExpression(
        QRegularExpression::escape(caption + u"·第"_qs) + u"\\d+页，共\\d+页"_qs));
    QVERIFY(pages > 2);
    QVERIFY(body.contains(caption + u"·第1页，共"_qs + QString::number(pages) + u"页"_qs));
    body.remove(QRegularExpression(QRegularExpression::escape(caption + u"·第"_qs) +
                                   u"\\d+页，共\\d+页"_qs));

    // In the order of the report.
    const QStringList shown{
        u"反激变压器设计报告，由 Quenvar 窗口 "_qs,
        u" 于 1970-01-01 00:00:00 +0000 生成"_qs,
        u"小数分隔符：“.”。已运行的命令：count。"_qs,
        u"校核一览：3 项失败：gap、gap_whole 过薄，无法保持；P_budget 不可能：不大于 0。3 项警告："
        "in_efficiency 86 似乎以 % 为单位：应为 0.86；Ds_delta 应改用利兹线或更细的股线；Jp 高于 "
        "Jmax。14 项通过，46 项信息，21 项不适用。"_qs,
        u"已知条件 字段 标签 含义 单位 文本 ACVmin 输入最小交流电压 最低交流输入电压 V 85"_qs,
        u"efficiency 效率 效率 fraction of 1 86"_qs,
        u"计算结果 字段 标签 含义 单位 文本 设置者 DCVmin 输入最小直流电压 最低直流输入电压 V 93.5 "
        "count 第 1 步"_qs,
        u"线径换算"_qs,
        u"X1 线股数 给定线束的股数 strands 2 给定"_qs,
        u"D2 线径 等效线束的单股直径 mm 0.91923 未计算"_qs,
        u"失败的步骤与定义域错误 无：每条命令都运行到底。"_qs,
        u"设计校核 结果得出后工程师要核对的各项，按所显示的字段文本以 double 计算。各项校核读取设计"
        "计算的全部结果。警告标为“▲ 警告”，失败标为“■ 失败”，以粗体显示。"_qs,
        u"参数 参数 含义 单位 来源 数值 core 磁芯型号，按名称（quenvar-cli --cores） 未给出 无"_qs,
        u"Bsat 磁芯在高温下的饱和磁通密度 T 默认 0.39"_qs,
        u"Ilim 控制器的限流值 A 默认（Ipk） "_qs,
        u"校核项 校核项 数值 单位 结论 限值；原因"_qs,
        // The drawing in the mode that mode_low gives, KDP = 31/30: the primary's peak
        // 2·(Pin/DCVmin)/Dd with Pin = 0.6977 W and Dd = 30/61, the reset ending at 60/61 of T.
        u"一个开关周期"_qs,
        u"DCVmin 下：断续导通模式，KDP = 1.033"_qs,
        u"初级电流 ip：开关管导通"_qs,
        u"ip 峰值 = 0.03034 A"_qs,
        u"is 峰值 = 0.2288 A"_qs,
        u"复位结束于 15.13 µs"_qs,
        // Under it the period in words, its values' digits as the documents write them, and what
        // it is drawn from, as --checks prints it.
        u"DCVmin 下为断续导通模式，KDP = 1.033333333333331：开关管导通期间，初级电流从 0 上升到 "_qs,
        u" A，导通时间 Dd·T = "_qs,
        u" s；随后次级电流从 "_qs,
        u" A 下降，经复位时间 "_qs,
        u" s 降到 0，从 "_qs,
        u" s 起直到周期结束均无电流，周期 T = 1.53846153846154e-05 s。按校核的 mode_low = "
        "1.033333333333331、D_ccm = 0.49999999999999994、D = 0.4918032786885245、Ipk = "
        "0.030344484516851133 A、Ispk = 0.22880720180045003 A（DCVmin 下的平均输入电流为 "
        "Ipk·D/2，n 为 Ispk/Ipk）与字段 T 的 T = 1.53846153846154E-5 s 绘制。"_qs,
        u"各结果的计算方法 每一步读取其字段的文本，并将每个值舍入为 double。"_qs,
        u"步骤 设置 公式 count 1 DCVmin DCVmin = ACVmin × 1.1"_qs,
        u"常量 每个十进制常量取最接近它的 double，在扩展精度格式中原样使用。"_qs,
        u"写法 所用的精确值 位模式"_qs,
        u"各校核项的计算方法 每项校核读取所显示的字段文本"_qs,
        u"in_efficiency 效率按小数输入（fraction of 1）：efficiency。结论：失败 ≤ 0；在 (0, 1] 内为"
        "通过；否则为警告；高于此值时，若合适则按 % 读取。出处："_qs,
        u"Vds 含漏感尖峰的开关管漏极电压（V）：DCVhigh + Vor·(1 + kspike)。结论：已给出 BVdss 时："
        "通过 ≤ 0.9·BVdss < 警告 ≤ BVdss < 失败；否则为信息。"_qs,
        u"Dp_IEC 不小于 Dp 的最近 IEC 60317 标称线径（mm）：the IEC diameter at or above Dp。结论："
        "信息；大于 5.00 时不适用。"_qs,
        u"设计方法 十个结果是初步设计，按窗体一贯的方法算出。"_qs,
        u"初步设计 校核的修正 校核项"_qs,
    };
    qsizetype at = 0;
    for (const QString& expected : shown) {
        const qsizetype found = body.indexOf(unbroken(expected), at);
        QVERIFY2(found >= 0, qPrintable(expected));
        at = found;
    }
    for (const char* english :
         {"Flybacktransformer", "madeby", "Checksataglance", "Givenconditions", "Designchecks",
          "Verdict", "Howeach", "Source:", "Designmethod"})
        QVERIFY2(!body.contains(QLatin1StringView(english)), english);

    // Each check: its name, its value as --checks prints it, its unit and its verdict in Chinese;
    // for some, their limit and reason too.
    const QHash<QString, QString> notes{
        {u"in_efficiency"_qs, u"警告 超出 (0, 1]；86 似乎以 % 为单位：应为 0.86"_qs},
        {u"Vds"_qs, u"未给出 BVdss"_qs},
        {u"gap"_qs, u"失败 ≤ 0, 失败 < 0.051, 警告 < 0.1；过薄，无法保持"_qs},
        {u"Jp"_qs, u"警告 > 6 (Jmax)；高于 Jmax"_qs},
        {u"Ku"_qs, u"需要 Aw"_qs},
        {u"mode_low"_qs, u"断续导通模式，KDP"_qs},
        {u"P_budget"_qs, u"失败 ≤ 0；不可能：不大于 0"_qs},
    };
    const QList<CliCheck> checks =
        cliChecks(runCli({u"--checks"_qs, u"efficiency=86"_qs}, folder_->path()).out);
    QCOMPARE(checks.size(), qsizetype(quenvar::kCheckCount));
    at = body.indexOf(unbroken(u"校核项 数值 单位 结论 限值；原因"_qs));
    QVERIFY(at >= 0);
    int withNotes = 0;
    for (const CliCheck& check : checks) {
        QString row = check.name + check.value + check.unit + chineseVerdict(check.verdict);
        if (notes.contains(check.name)) {
            row += notes.value(check.name);
            ++withNotes;
        }
        const qsizetype found = body.indexOf(unbroken(row), at);
        QVERIFY2(found >= 0, qPrintable(row));
        at = found;
    }
    QCOMPARE(withNotes, notes.size());
}

// A Chinese report needs no Chinese face on the machine that makes it: the faces in the file are
// its built-in subsets beside the Latin faces, and each character of its text is in one of them,
// so that none reads as an empty box. The report's sans subsets hold every character of the
// catalogue's Chinese, whatever report shows it.
void WindowActionsTest::chineseReportNeedsOnlyItsBuiltInFaces() {
    const QString pdf = chineseReport();
    const QStringList faces = embeddedFaces(pdf);
    const QStringList builtIn{u"QuenvarReportSansCJK-Regular"_qs, u"QuenvarReportSansCJK-Bold"_qs,
                              u"QuenvarReportSerifCJK-Bold"_qs};
    const QStringList latin{u"LiberationSans"_qs, u"LiberationSans-Bold"_qs, u"LiberationMono"_qs,
                            u"DejaVuSans"_qs};
    for (const QString& face : builtIn)
        QVERIFY2(faces.contains(face), qPrintable(faces.join(u' ')));
    QList<QRawFont> embedded;
    for (const QString& face : faces) {
        QVERIFY2(builtIn.contains(face) || latin.contains(face), qPrintable(face));
        embedded.append(faceNamed(face));
        QVERIFY2(embedded.last().isValid(), qPrintable(face));
    }
    const auto inAFace = [&](char32_t character) {
        return std::any_of(embedded.begin(), embedded.end(),
                           [&](const QRawFont& face) { return face.supportsCharacter(character); });
    };
    int chinese = 0;
    for (const char32_t character : QString::fromUtf8(pdfText(pdf)).toUcs4()) {
        if (QChar::isSpace(character)) continue;
        QVERIFY2(inAFace(character),
                 qPrintable(u"no face has U+"_qs + QString::number(character, 16).toUpper()));
        chinese += QChar::script(character) == QChar::Script_Han;
    }
    QVERIFY(chinese > 1000);

    const QRawFont regular = faceNamed(u"QuenvarReportSansCJK-Regular"_qs);
    const QRawFont bold = faceNamed(u"QuenvarReportSansCJK-Bold"_qs);
    for (const std::string_view text : quenvar::chineseTexts()) {
        for (const char32_t character :
             QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4()) {
            if (character < 0x80) continue;
            QVERIFY2(regular.supportsCharacter(character) && bold.supportsCharacter(character),
                     qPrintable(QString::fromUtf8(text.data(), qsizetype(text.size()))));
        }
    }
}

// Tab reaches the list of checks and every parameter's input, each with its accessible name.
void WindowActionsTest::checksWindowTabsThroughEveryControl() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    quenvar::ui::ChecksWindow* window = checksWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* checks = window->findChild<QTreeWidget*>(u"checks"_qs);
    checks->setFocus();
    QSet<QString> reached;
    for (int tab = 0; tab < 3 * int(quenvar::kParameterCount); ++tab) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        // A pick list's editor has the focus for its box.
        QWidget* control = qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr
                               ? focused->parentWidget()
                               : focused;
        reached << control->objectName();
        QVERIFY2(!control->accessibleName().isEmpty() || control->objectName().isEmpty(),
                 qPrintable(control->objectName()));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QVERIFY(reached.contains(u"checks"_qs));
    for (const quenvar::ParameterInfo& parameter : quenvar::kParameters) {
        const QString name =
            QString::fromUtf8(parameter.name.data(), qsizetype(parameter.name.size()));
        QVERIFY2(reached.contains(name), qPrintable(name));
    }
}

// After a press the form tells, in tooltips and accessible descriptions and in its language,
// which checks warn or fail at each field their formulas read; after a press that stopped, each
// result it did not set says where and why. Its texts, places and colours stay; the next press
// clears what the last one told.
void WindowActionsTest::formTellsWhatThePressLeft() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(checksWindow()));
    auto* bsat = checksWindow()->findChild<QLineEdit*>(u"Bsat"_qs);
    bsat->setFocus();
    QTest::keyClicks(bsat, u"0.05"_qs);
    QTest::keyClick(bsat, Qt::Key_Return);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QList<QRect> places;
    for (const quenvar::FieldInfo& info : quenvar::kFields)
        places << field(*form_, QString::fromUtf8(info.name.data(), qsizetype(info.name.size())))
                      ->geometry();
    const QPalette palette = field(*form_, u"Ae"_qs)->palette();
    press("count");

    const QString saturates = u"：失败 — 高于 Bsat：磁芯饱和"_qs;
    const QList<QPair<QString, QString>> told{
        {u"Ae"_qs,
         u"Bpk"_qs + saturates + u"\nBpk_whole"_qs + saturates + u"\nBpk_prop"_qs + saturates},
        {u"Np"_qs, u"Bpk"_qs + saturates},
        {u"Lp"_qs, u"Bpk"_qs + saturates + u"\nBpk_whole"_qs + saturates},
        {u"Dp"_qs, u"Jp：警告 — 高于 Jmax"_qs},
        {u"Ds"_qs, u"Ds_delta：警告 — 应改用利兹线或更细的股线\nJs：警告 — 高于 Jmax"_qs},
        {u"Vo"_qs, QString()},
        {u"f"_qs, QString()},
    };
    for (const auto& [name, tip] : told)
        QCOMPARE(field(*form_, name)->toolTip(), tip);
    QCOMPARE(field(*form_, u"Np"_qs)->accessibleDescription(), u"turns; Bpk"_qs + saturates);
    QCOMPARE(field(*form_, u"Vo"_qs)->accessibleDescription(), u"V"_qs);
    int place = 0;
    for (const quenvar::FieldInfo& info : quenvar::kFields)
        QCOMPARE(field(*form_, QString::fromUtf8(info.name.data(), qsizetype(info.name.size())))
                     ->geometry(),
                 places[place++]);
    QCOMPARE(field(*form_, u"Ae"_qs)->palette(), palette);

    // A press that stops at step 5 leaves T and the later results with their texts, and says so.
    const QString periodText = field(*form_, u"T"_qs)->text();
    typeTexts({u"f=0"_qs});
    press("count");
    const QString stopped =
        u"本次未设置：count 在第 5 步（T）停止：Floating point division by zero"_qs;
    for (const char* name : {"T", "Np", "Dp", "Ns", "Ds", "Lp"})
        QCOMPARE(field(*form_, QString::fromLatin1(name))->toolTip(), stopped);
    QCOMPARE(field(*form_, u"T"_qs)->text(), periodText);
    QCOMPARE(field(*form_, u"f"_qs)->toolTip(), u"in_f：失败 — 不可能：不大于 0"_qs);
    QCOMPARE(field(*form_, u"Pin"_qs)->toolTip(), QString());  // set by step 4
    QCOMPARE(field(*form_, u"Ae"_qs)->toolTip(), QString());   // Bpk not computed

    typeTexts({u"f=65"_qs});
    press("count");
    QCOMPARE(field(*form_, u"T"_qs)->toolTip(), QString());
    QCOMPARE(field(*form_, u"f"_qs)->toolTip(), QString());
}

QUENVAR_WINDOW_TEST_MAIN(WindowActionsTest, QLocale::c())
#include "window_actions_test.moc"
