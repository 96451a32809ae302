// The application object: the error box and its rules, errors that escape a handler or an event,
// the decimal separator from the user's locale, and the program's start and end as a process.
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "Unit1.h"
#include "command_host.h"
#include "quenvar/errors.h"
#include "quenvar/number_text.h"
#include "window_test_support.h"

using quenvar::testing::field;
using quenvar::testing::fieldTexts;
using quenvar::testing::ModalBoxWatchdog;
using quenvar::testing::SeenBox;
using quenvar::testing::typeInto;
using quenvar::testing::withTexts;

namespace {

// This program is built as "AppTests.Window", so its title is cut at the period and lowered
// after the first letter.
const QString kTitle = QStringLiteral("Apptests");

void sendLocaleChange() {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
}

// An object whose event handler throws what it is told to.
class ThrowingObject : public QObject {
  public:
    explicit ThrowingObject(std::function<void()> thrower) : thrower_(std::move(thrower)) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) thrower_();
        return QObject::event(event);
    }

  private:
    std::function<void()> thrower_;
};

// Forms whose construction fails, as when the form description cannot be read.
class FormWithoutDescription : public QWidget {
  public:
    explicit FormWithoutDescription(quenvar::ui::CommandHost& /*Owner*/) {
        throw quenvar::Exception("Resource TFormWithoutDescription not found");
    }
};

class FormFailingStrangely : public QWidget {
  public:
    explicit FormFailingStrangely(quenvar::ui::CommandHost& /*Owner*/) { throw std::bad_alloc(); }
};

// The start-up of the entry function with a form of the given class, noting how far it got.
template <typename Form>
std::function<int(bool&, bool&)> startUpWith() {
    return [](bool& formReferenceIsNull, bool& reachedRun) {
        Form* form = nullptr;
        reachedRun = false;
        const int exitCode = Application->RunGuarded([&] {
            Application->Initialize();
            Application->CreateForm(form);
            reachedRun = true;
            Application->Run();
        });
        formReferenceIsNull = form == nullptr;
        return exitCode;
    };
}

}  // namespace

Q_DECLARE_METATYPE(std::function<int(bool&, bool&)>)
Q_DECLARE_METATYPE(std::function<void()>)

// An owner whose commands fail before they start while failing is set, as an owner that cannot
// give its context would; its errors go to the application's box.
class FailingOwner final : public quenvar::ui::CommandHost {
  public:
    bool failing = false;

    quenvar::CommandContext commandContext() override {
        if (failing) throw quenvar::Exception("No separator");
        return Application->commandContext();
    }
    void escapedError(std::exception_ptr error) noexcept override {
        Application->escapedError(std::move(error));
    }
};

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleComesFromTheExecutableName();
    void errorBoxShowsTheMessageByItsRules_data();
    void errorBoxShowsTheMessageByItsRules();
    void escapedErrorIsShownOrDropped_data();
    void escapedErrorIsShownOrDropped();
    void errorEscapingAClickHandlerReachesTheErrorBox_data();
    void errorEscapingAClickHandlerReachesTheErrorBox();
    void startUpFailureIsShownAndTheExitCodeIsZero_data();
    void startUpFailureIsShownAndTheExitCodeIsZero();
    void decimalSeparatorFollowsTheLocale();
    void programShowsItsWindowAndExitsWithZero();
    void programLeavesQtsOptionsToNoOne();

  private:
    std::unique_ptr<ModalBoxWatchdog> watchdog_;
    char separatorAtStartup_ = 0;
};

void ApplicationTest::initTestCase() {
    // main() started the application under a German locale; the rest runs under the C locale.
    separatorAtStartup_ = Application->DecimalSeparator();
    QLocale::setDefault(QLocale::c());
    sendLocaleChange();
    QCOMPARE(Application->DecimalSeparator(), '.');
}

void ApplicationTest::init() {
    watchdog_ = std::make_unique<ModalBoxWatchdog>();
}

void ApplicationTest::cleanup() {
    watchdog_.reset();
}

void ApplicationTest::titleComesFromTheExecutableName() {
    QCOMPARE(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
             QStringLiteral("AppTests.Window"));
    QCOMPARE(Application->Title(), kTitle);
}

void ApplicationTest::errorBoxShowsTheMessageByItsRules_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const struct {
        const char* tag;
        const char* message;
        const char* shown;
    } rows[] = {
        // The rule itself is tested with error_box_text; here, that the box applies it.
        {"letter", "Floating point overflow", "Floating point overflow."},
        {"period", "Done.", "Done."},
        {"comma", "a,", "a,"},
        {"markup shown as text", "'<b>1</b>' is not a valid floating point value",
         "'<b>1</b>' is not a valid floating point value."},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.tag) << QString::fromUtf8(row.message) << QString::fromUtf8(row.shown);
    }
}

void ApplicationTest::errorBoxShowsTheMessageByItsRules() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Application->ShowException(quenvar::Exception(message.toStdString()));
    QCOMPARE(watchdog_->boxes().size(), 1);
    const SeenBox& box = watchdog_->boxes().first();
    QCOMPARE(box.className, QStringLiteral("QMessageBox"));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

void ApplicationTest::escapedErrorIsShownOrDropped_data() {
    QTest::addColumn<std::function<void()>>("thrower");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("EConvertError")
        << std::function<void()>([] { throw quenvar::EConvertError::notAFloat("x"); })
        << QStringList{"'x' is not a valid floating point value."};
    QTest::newRow("EZeroDivide") << std::function<void()>([] { throw quenvar::EZeroDivide(); })
                                 << QStringList{"Floating point division by zero."};
    QTest::newRow("EAbort") << std::function<void()>([] { throw quenvar::EAbort(); })
                            << QStringList{};
    QTest::newRow("std::exception")
        << std::function<void()>([] { throw std::runtime_error("outside the family"); })
        << QStringList{""};
    QTest::newRow("not an exception class")
        << std::function<void()>([] { throw 42; }) << QStringList{""};
}

// The application's last line of defence: an exception thrown from an event handler.
void ApplicationTest::escapedErrorIsShownOrDropped() {
    QFETCH(std::function<void()>, thrower);
    QFETCH(QStringList, shown);
    ThrowingObject object(thrower);
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QStringList texts;
    for (const SeenBox& box : watchdog_->boxes()) {
        QCOMPARE(box.caption, kTitle);
        texts << box.text;
    }
    QCOMPARE(texts, shown);
}

void ApplicationTest::errorEscapingAClickHandlerReachesTheErrorBox_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("Space") << false;
}

// An error that escapes a click handler (here the owner's, which fails to give the separator) is
// shown in the owner's error box, changes no field, and the window goes on working.
void ApplicationTest::errorEscapingAClickHandlerReachesTheErrorBox() {
    QFETCH(bool, byMouse);
    FailingOwner owner;
    TForm1 form(owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList before = fieldTexts(form);
    auto* zero = form.findChild<QPushButton*>("zero");
    zero->setFocus(Qt::TabFocusReason);

    owner.failing = true;
    if (byMouse) {
        QTest::mouseClick(zero, Qt::LeftButton);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }

    QCOMPARE(watchdog_->boxes().size(), 1);
    QCOMPARE(watchdog_->boxes().first().text, QStringLiteral("No separator."));
    QCOMPARE(watchdog_->boxes().first().caption, kTitle);
    QCOMPARE(fieldTexts(form), before);
    // The window system hands the activation back in its own time.
    QTRY_COMPARE(QApplication::focusWidget(), zero);

    // The window goes on working.
    owner.failing = false;
    QTest::mouseClick(form.findChild<QPushButton*>("count2"), Qt::LeftButton);
    QCOMPARE(field(form, "D2")->text(), QStringLiteral("0.919238815542512"));
    QCOMPARE(watchdog_->boxes().size(), 1);
}

void ApplicationTest::startUpFailureIsShownAndTheExitCodeIsZero_data() {
    QTest::addColumn<std::function<int(bool&, bool&)>>("startUp");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Exception") << startUpWith<FormWithoutDescription>()
                               << "Resource TFormWithoutDescription not found.";
    QTest::newRow("outside the Exception family") << startUpWith<FormFailingStrangely>() << "";
}

void ApplicationTest::startUpFailureIsShownAndTheExitCodeIsZero() {
    QFETCH(std::function<int(bool&, bool&)>, startUp);
    QFETCH(QString, shown);
    bool formReferenceIsNull = false;
    bool reachedRun = true;
    QCOMPARE(startUp(formReferenceIsNull, reachedRun), 0);
    QVERIFY(formReferenceIsNull);
    QVERIFY(!reachedRun);
    QCOMPARE(Application->MainForm(), nullptr);
    QCOMPARE(watchdog_->boxes().size(), 1);
    QCOMPARE(watchdog_->boxes().first().text, shown);
    QCOMPARE(watchdog_->boxes().first().caption, kTitle);
    QCOMPARE(watchdog_->boxes().first().icon, QMessageBox::Critical);
}

void ApplicationTest::decimalSeparatorFollowsTheLocale() {
    QCOMPARE(separatorAtStartup_, ',');

    TForm1 form(*Application);
    form.show();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    sendLocaleChange();
    QCOMPARE(Application->DecimalSeparator(), ',');
    typeInto(field(form, "D1"), QStringLiteral("0,65"));
    QTest::mouseClick(form.findChild<QPushButton*>("count2"), Qt::LeftButton);
    QCOMPARE(field(form, "D2")->text(), QStringLiteral("0,919238815542512"));

    QLocale::setDefault(QLocale::c());
    sendLocaleChange();
    QCOMPARE(Application->DecimalSeparator(), '.');
    // Texts already in the fields stay as they are; "0,65" is no number any more.
    QCOMPARE(field(form, "D2")->text(), QStringLiteral("0,919238815542512"));
    QTest::mouseClick(form.findChild<QPushButton*>("count2"), Qt::LeftButton);
    QCOMPARE(field(form, "D2")->text(), QStringLiteral("0,919238815542512"));
    QCOMPARE(watchdog_->boxes().size(), 0);
}

// The real program shows its window and ends with exit code 0 when the window is closed. A
// preloaded helper reports the window and closes it.
void ApplicationTest::programShowsItsWindowAndExitsWithZero() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QUENVAR_CLOSE_ON_SHOW_LIBRARY);
    program.setProcessEnvironment(environment);
    program.start(QUENVAR_WINDOW_PROGRAM, QStringList{});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             QStringLiteral("shown: Quenvar  V1.0 761x505+202+118 LeftToRight QFusionStyle\n"));
}

// Arguments that Qt itself would act on never reach it: the program refuses the first as an
// unknown option, before any window system, so that no option of Qt's changes the window.
void ApplicationTest::programLeavesQtsOptionsToNoOne() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QUENVAR_CLOSE_ON_SHOW_LIBRARY);
    program.setProcessEnvironment(environment);
    program.start(QUENVAR_WINDOW_PROGRAM,
                  {"-platform", "no-such-platform", "-reverse", "-style", "windows"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("quenvar: unknown option '-platform'\nTry 'quenvar --help' for more "
                            "information.\n"));
}

QUENVAR_WINDOW_TEST_MAIN(ApplicationTest, QLocale(QLocale::German, QLocale::Germany))

#include "application_test.moc"
