// The window in English on request and in its own Chinese otherwise: which texts change and which
// stay, labels that size themselves to their English texts without touching another control,
// buttons that hold their texts, what assistive technology hears, and the program's options.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleOptionButton>
#include <memory>

#include "TPanel.h"
#include "Unit1.h"
#include "window_arguments.h"
#include "window_language.h"
#include "window_test_support.h"

using quenvar::app::WindowArguments;
using quenvar::testing::inkOfText;

namespace {

// The English text of every translated label, heading and button.
const QMap<QString, QString> kEnglishTexts = {
    {"Label1", "Given data"},
    {"Label2", "Results"},
    {"Label42", "Wire diameter conversion"},
    {"Label46", "strands"},
    {"Label49", "strands"},
    {"zero", "Clear"},
    {"count", "Calc"},
    {"count2", "Equivalent to"},
    {"Label3", "Min. AC input voltage:"},
    {"Label5", "Max. AC input voltage:"},
    {"Label8", "Output voltage:"},
    {"Label9", "Output current:"},
    {"Label11", "Efficiency:"},
    {"Label12", "Frequency:"},
    {"Label14", "Output diode drop:"},
    {"Label16", "Max. duty cycle:"},
    {"Label17", "Flux density:"},
    {"Label19", "Core area Ae:"},
    {"Label23", "Min. DC input voltage:"},
    {"Label25", "Max. DC input voltage:"},
    {"Label28", "Turns ratio:"},
    {"Label29", "Input power:"},
    {"Label31", "Period:"},
    {"Label32", "Primary turns:"},
    {"Label34", "Primary wire:"},
    {"Label36", "Secondary turns:"},
    {"Label37", "Secondary wire:"},
    {"Label39", "Primary inductance:"},
    {"Label43", "Strands:"},
    {"Label44", "Diameter:"},
    {"Label47", "Strands:"},
    {"Label48", "Diameter:"},
};

// The English names of the fields, which are their meanings in the field table.
const QMap<QString, QString> kEnglishFieldNames = {
    {"ACVmin", "Minimum AC input voltage"},
    {"ACVmax", "Maximum AC input voltage"},
    {"Vo", "Output voltage"},
    {"Io", "Output current"},
    {"efficiency", "Efficiency"},
    {"f", "Operating frequency"},
    {"Vf", "Output diode forward drop"},
    {"Dmax", "Maximum duty cycle"},
    {"Bm", "Working flux density"},
    {"Ae", "Core effective area"},
    {"DCVmin", "Minimum DC input voltage"},
    {"DCVmax", "Maximum DC input voltage"},
    {"n", "Turns ratio"},
    {"Pin", "Input power"},
    {"T", "Operating period"},
    {"Np", "Primary turns"},
    {"Dp", "Primary wire diameter"},
    {"Ns", "Secondary turns"},
    {"Ds", "Secondary wire diameter"},
    {"Lp", "Primary inductance"},
    {"X1", "Strand count of the given bundle"},
    {"D1", "Strand diameter of the given bundle"},
    {"X2", "Strand count of the equivalent bundle"},
    {"D2", "Strand diameter of the equivalent bundle"},
};

// The usage error of an unknown language.
const QString kUnknownFr = QStringLiteral(
    "unknown language \"fr\" for --language; the languages are en (English), zh (Chinese, the "
    "default)");

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

QRect geometryInForm(const QWidget* widget, const QWidget& form) {
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void formShowsItsOwnTextsWhateverTheLocale_data();
    void formShowsItsOwnTextsWhateverTheLocale();
    void englishChangesLabelsHeadingsAndButtonsOnly();
    void labelsOverlapNoOtherControl_data();
    void labelsOverlapNoOtherControl();
    void buttonsHoldTheirTexts_data();
    void buttonsHoldTheirTexts();
    void assistiveTechnologyHearsEnglish();
    void languageNames_data();
    void languageNames();
    void windowArguments_data();
    void windowArguments();
    void programAnswersWithoutAWindow_data();
    void programAnswersWithoutAWindow();
    void programShowsEnglishOnRequest();

  private:
    std::unique_ptr<TForm1> formIn(const QString& language);

    quenvar::testing::TestCommandHost owner_;
};

std::unique_ptr<TForm1> LanguageTest::formIn(const QString& language) {
    Application->UseLanguage(language);
    auto form = std::make_unique<TForm1>(owner_);
    form->show();
    return form;
}

void LanguageTest::cleanup() {
    QLocale::setDefault(QLocale::c());
    Application->UseLanguage(QString());
}

void LanguageTest::formShowsItsOwnTextsWhateverTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
}

void LanguageTest::formShowsItsOwnTextsWhateverTheLocale() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const std::unique_ptr<TForm1> form = formIn(QString());
    QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("已知条件"));
    QCOMPARE(form->findChild<QLabel*>("Label3")->text(),
             QStringLiteral("输入最小交流电压：        "));
    QCOMPARE(form->findChild<QLabel*>("Label3")->size(), QSize(176, 20));
    QCOMPARE(form->findChild<QPushButton*>("count")->text(), QStringLiteral("计算"));
    QCOMPARE(form->findChild<QLineEdit*>("X1")->accessibleName(), QStringLiteral("线股数（给定）"));
}

// Control by control, the English form against the form's own: the translated texts change, and
// nothing else does, neither another text nor the place of a control that keeps its text.
void LanguageTest::englishChangesLabelsHeadingsAndButtonsOnly() {
    const std::unique_ptr<TForm1> chinese = formIn(QString());
    const std::unique_ptr<TForm1> english = formIn(QStringLiteral("en"));
    QCOMPARE(english->windowTitle(), chinese->windowTitle());
    QCOMPARE(english->windowTitle(), QStringLiteral("Quenvar  V1.0"));
    QCOMPARE(english->size(), chinese->size());

    QStringList translated;
    for (QWidget* control : english->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        auto* own = chinese->findChild<QWidget*>(name);
        QVERIFY2(own != nullptr, qPrintable(name));
        QString text;
        QString ownText;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
            ownText = qobject_cast<QLabel*>(own)->text();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            text = button->text();
            ownText = qobject_cast<QPushButton*>(own)->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            text = edit->text();
            ownText = qobject_cast<QLineEdit*>(own)->text();
        } else if (auto* panel = qobject_cast<TPanel*>(control)) {
            text = panel->caption();
            ownText = qobject_cast<TPanel*>(own)->caption();
        }
        if (kEnglishTexts.contains(name)) {
            QCOMPARE(text, kEnglishTexts.value(name));
            translated << name;
        } else {
            QCOMPARE(text, ownText);
            QCOMPARE(control->geometry(), own->geometry());
        }
    }
    QCOMPARE(translated.size(), kEnglishTexts.size());
    // A heading that its English outgrew is centred over its panel ("Given data" and "Wire
    // diameter conversion"); the others keep their place ("Results").
    const auto centre = [](const QWidget* control) { return control->geometry().center().x(); };
    for (const auto& [heading, panel] :
         {std::pair{"Label1", "Panel1"}, std::pair{"Label2", "Panel2"},
          std::pair{"Label42", "Panel3"}}) {
        const QLabel* own = chinese->findChild<QLabel*>(heading);
        const QLabel* translated = english->findChild<QLabel*>(heading);
        if (translated->width() > own->width()) {
            QVERIFY2(std::abs(centre(translated) - centre(english->findChild<TPanel*>(panel))) <= 1,
                     heading);
        } else {
            QCOMPARE(translated->pos(), own->pos());
        }
    }
    QVERIFY(english->findChild<QLabel*>("Label42")->width() >
            chinese->findChild<QLabel*>("Label42")->width());
    QCOMPARE(english->findChild<QLabel*>("Label2")->pos(), QPoint(512, 0));
}

void LanguageTest::labelsOverlapNoOtherControl_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("form's own") << QString();
    QTest::newRow("en") << QStringLiteral("en");
}

// Each label holds the pixels of its text, lies inside the control that holds it and shares no
// pixel with any control but those that hold it.
void LanguageTest::labelsOverlapNoOtherControl() {
    QFETCH(QString, language);
    const std::unique_ptr<TForm1> form = formIn(language);
    QStringList faults;
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        const QRect ink = inkOfText(label, label->size());
        if (!label->rect().contains(ink)) faults << name + QStringLiteral(" cuts its text");
        if (!label->parentWidget()->rect().contains(label->geometry()))
            faults << name + QStringLiteral(" reaches out of ") +
                          label->parentWidget()->objectName();
        const QRect place = geometryInForm(label, *form);
        for (const QWidget* other : controls) {
            if (other == label || other->objectName().startsWith(QLatin1String("qt_")) ||
                other->isAncestorOf(label))
                continue;
            if (place.intersects(geometryInForm(other, *form)))
                faults << name + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void LanguageTest::buttonsHoldTheirTexts_data() {
    labelsOverlapNoOtherControl_data();
}

// A button's text fits between the margins that the style keeps inside the button.
void LanguageTest::buttonsHoldTheirTexts() {
    QFETCH(QString, language);
    const std::unique_ptr<TForm1> form = formIn(language);
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(width <= contents.width(), qPrintable(QStringLiteral("%1: %2 pixels in %3")
                                                           .arg(button->objectName())
                                                           .arg(width)
                                                           .arg(contents.width())));
    }
}

void LanguageTest::assistiveTechnologyHearsEnglish() {
    const std::unique_ptr<TForm1> form = formIn(QStringLiteral("en"));
    for (auto entry = kEnglishFieldNames.cbegin(); entry != kEnglishFieldNames.cend(); ++entry)
        QCOMPARE(accessibleName(form->findChild<QLineEdit*>(entry.key())), entry.value());
    // The panels by their headings, the labels by their texts.
    QCOMPARE(accessibleName(form->findChild<TPanel*>("Panel1")), QStringLiteral("Given data"));
    QCOMPARE(accessibleName(form->findChild<TPanel*>("Panel2")), QStringLiteral("Results"));
    QCOMPARE(accessibleName(form->findChild<TPanel*>("Panel3")),
             QStringLiteral("Wire diameter conversion"));
    QCOMPARE(accessibleName(form->findChild<QLabel*>("Label3")),
             QStringLiteral("Min. AC input voltage:"));
    QCOMPARE(accessibleName(form->findChild<QPushButton*>("count")), QStringLiteral("Calc"));
    // 股 is a word, the other units stay, and so does what describes a field.
    QCOMPARE(accessibleName(form->findChild<QLabel*>("Label46")), QStringLiteral("strands"));
    QCOMPARE(accessibleName(form->findChild<QLabel*>("Label45")), QStringLiteral("mm"));
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(form->findChild<QLineEdit*>("Ae"));
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("cm²"));
}

void LanguageTest::languageNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("en_GB") << "en_GB"
                           << "en";
    QTest::newRow("EN-us") << "EN-us"
                           << "en";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8"
                                 << "en";
    QTest::newRow("en@latin") << "en@latin"
                              << "en";
    QTest::newRow("zh") << "zh"
                        << "zh";
    QTest::newRow("zh_CN") << "zh_CN"
                           << "zh";
    QTest::newRow("zh-Hans-CN") << "zh-Hans-CN"
                                << "zh";
    QTest::newRow("fr") << "fr"
                        << "";
    QTest::newRow("eng") << "eng"
                         << "";
    QTest::newRow("english") << "english"
                             << "";
    QTest::newRow("e") << "e"
                       << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("en1") << "en1"
                         << "";
    QTest::newRow("_en") << "_en"
                         << "";
    QTest::newRow("C") << "C"
                       << "";
}

void LanguageTest::languageNames() {
    QFETCH(QString, name);
    QFETCH(QString, language);
    QCOMPARE(quenvar::app::windowLanguageOf(name), language);
    QCOMPARE(quenvar::app::windowLanguages(), QStringList({"en", "zh"}));
}

void LanguageTest::windowArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("usageError");
    constexpr int window = int(WindowArguments::Request::openWindow);
    constexpr int help = int(WindowArguments::Request::help);
    constexpr int version = int(WindowArguments::Request::version);
    QTest::newRow("none") << QStringList{} << window << ""
                          << "";
    QTest::newRow("en") << QStringList{"--language", "en"} << window << "en"
                        << "";
    QTest::newRow("with =") << QStringList{"--language=en_GB"} << window << "en_GB"
                            << "";
    QTest::newRow("zh_CN") << QStringList{"--language", "zh_CN"} << window << "zh_CN"
                           << "";
    QTest::newRow("the last counts")
        << QStringList{"--language", "en", "--language=zh"} << window << "zh"
        << "";
    QTest::newRow("help") << QStringList{"--help"} << help << ""
                          << "";
    QTest::newRow("-h wins over the window")
        << QStringList{"--language", "en", "-h"} << help << "en"
        << "";
    QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << help << ""
                                            << "";
    QTest::newRow("version") << QStringList{"--version"} << version << ""
                             << "";
    QTest::newRow("unknown") << QStringList{"--language", "fr"} << window << "" << kUnknownFr;
    QTest::newRow("unknown after a good one")
        << QStringList{"--language", "en", "--language=fr"} << window << "en" << kUnknownFr;
    QTest::newRow("empty") << QStringList{"--language="} << window << ""
                           << "unknown language \"\" for --language; the languages are en "
                              "(English), zh (Chinese, the default)";
    QTest::newRow("missing") << QStringList{"--language"} << window << ""
                             << "--language needs a language: en, zh";
    QTest::newRow("an option is no language")
        << QStringList{"--language", "--help"} << window << ""
        << "unknown language \"--help\" for --language; the languages are en (English), zh "
           "(Chinese, the default)";
    QTest::newRow("a mistyped option") << QStringList{"--hlep"} << window << ""
                                       << "unknown option '--hlep' (did you mean '--help'?)";
    QTest::newRow("a mistyped option with a value")
        << QStringList{"--langauge=en"} << window << ""
        << "unknown option '--langauge=en' (did you mean '--language'?)";
    QTest::newRow("Qt's options are not the program's")
        << QStringList{"-style", "windows"} << window << ""
        << "unknown option '-style'";
    QTest::newRow("an unknown option before help is still refused")
        << QStringList{"--verbose", "--help"} << window << ""
        << "unknown option '--verbose'";
    QTest::newRow("a file name")
        << QStringList{"design.json"} << window << ""
        << "unknown argument 'design.json'; the window opens a design with Ctrl+O, and "
           "quenvar-cli --input FILE on the command line";
}

void LanguageTest::windowArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QString, language);
    QFETCH(QString, usageError);
    const WindowArguments read = quenvar::app::readWindowArguments(arguments);
    QCOMPARE(read.usageError, usageError);
    if (!usageError.isEmpty()) return;
    QCOMPARE(int(read.request), request);
    QCOMPARE(read.language, language);
}

void LanguageTest::programAnswersWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");
    const QString hint = QStringLiteral("\nTry 'quenvar --help' for more information.\n");
    QTest::newRow("help")
        << QStringList{"--help"} << 0
        << "Usage: quenvar [--language LANGUAGE]\n  or:  quenvar --help | --version\n"
        << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quenvar " QUENVAR_VERSION "\n"
                             << "";
    QTest::newRow("fr") << QStringList{"--language", "fr"} << 2 << "" << kUnknownFr + hint;
    QTest::newRow("missing") << QStringList{"--language"} << 2 << ""
                             << "--language needs a language: en, zh" + hint;
    QTest::newRow("mistyped") << QStringList{"--verison"} << 2 << ""
                              << "unknown option '--verison' (did you mean '--version'?)" + hint;
}

// Before anything else, without a display: a window would fail to open.
void LanguageTest::programAnswersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(QUENVAR_WINDOW_PROGRAM, arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             err.isEmpty() ? QString() : QStringLiteral("quenvar: ") + err);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    if (out.isEmpty()) {
        QCOMPARE(printed, QString());
    } else {
        QVERIFY2(printed.startsWith(out), qPrintable(printed));
    }
    if (arguments == QStringList{"--help"}) {
        QVERIFY2(printed.contains("\n  --language LANGUAGE   show the window in LANGUAGE: en "
                                  "(English), zh (Chinese, the default)\n"),
                 qPrintable(printed));
    }
}

// The program itself: the window opens, with its caption unchanged, and reports the heading that
// it shows (the library preloaded closes it once shown).
void LanguageTest::programShowsEnglishOnRequest() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QUENVAR_CLOSE_ON_SHOW_LIBRARY);
    environment.insert("QUENVAR_REPORT_CONTROL", "Label1");
    program.setProcessEnvironment(environment);
    program.start(QUENVAR_WINDOW_PROGRAM, {"--language", "en"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             QStringLiteral("shown: Quenvar  V1.0 761x505+202+118 LeftToRight QFusionStyle\n"
                            "Label1: Given data\n"));
}

QUENVAR_WINDOW_TEST_MAIN(LanguageTest, QLocale::c())

#include "language_test.moc"
