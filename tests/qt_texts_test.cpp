// Qt's own texts in the user's language: run in a German or a Chinese locale (tests/in_locale.sh),
// a field's context menu speaks it while the form keeps its own texts, and a language asked for
// takes Qt's texts along. The expected texts are those of Debian's Qt translations
// (qt6-translations-l10n: qtbase_de.qm, qtbase_zh_CN.qm).
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "Unit1.h"
#include "window_test_support.h"

namespace {

// A field's context menu, entry by entry, separators left out: Undo, Redo, Cut, Copy, Paste,
// Delete, Select All, with the shortcut keys after a tab (which Qt names in the language too).
const QMap<QString, QStringList> kContextMenus = {
    {"en",
     {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Delete",
      "Select All\tCtrl+A"}},
    {"de_DE",
     {"&Rückgängig\tStrg+Z", "Wieder&herstellen\tStrg+Y", "&Ausschneiden\tStrg+X",
      "&Kopieren\tStrg+C", "Einf&ügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"}},
    {"zh_CN",
     {"撤消(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C",
      "粘贴(&P)\tCtrl+V", "删除", "全选\tCtrl+A"}},
};

QStringList contextMenuOf(QLineEdit* field) {
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    return texts;
}

}  // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void userLocaleIsTheEnvironments();
    void fieldMenuSpeaksTheUserLocaleAndTheFormItsOwn();
    void languageAskedForTakesQtTextsAlong_data();
    void languageAskedForTakesQtTextsAlong();

  private:
    quenvar::testing::TestCommandHost owner_;
};

void QtTextsTest::cleanup() {
    Application->UseLanguage(QString());
}

// Run under LC_ALL=de_DE.UTF-8 or zh_CN.UTF-8, nothing else.
void QtTextsTest::userLocaleIsTheEnvironments() {
    const QString name = QLocale().name();
    QVERIFY2(name == QLatin1String("de_DE") || name == QLatin1String("zh_CN"), qPrintable(name));
    QCOMPARE(QLocale::system().name(), name);
}

void QtTextsTest::fieldMenuSpeaksTheUserLocaleAndTheFormItsOwn() {
    TForm1 form(owner_);
    QCOMPARE(contextMenuOf(form.findChild<QLineEdit*>("ACVmin")),
             kContextMenus.value(QLocale().name()));
    QCOMPARE(contextMenuOf(form.findChild<QLineEdit*>("X2")),
             kContextMenus.value(QLocale().name()));
    QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QStringLiteral("已知条件"));
}

void QtTextsTest::languageAskedForTakesQtTextsAlong_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("heading");
    QTest::newRow("en") << "en"
                        << "en"
                        << "Given data";
    QTest::newRow("en_GB") << "en_GB"
                           << "en"
                           << "Given data";
    QTest::newRow("zh") << "zh"
                        << "zh_CN"
                        << "已知条件";
    QTest::newRow("zh_CN") << "zh_CN"
                           << "zh_CN"
                           << "已知条件";
    QTest::newRow("none") << "" << QLocale().name() << "已知条件";
}

void QtTextsTest::languageAskedForTakesQtTextsAlong() {
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QFETCH(QString, heading);
    Application->UseLanguage(language);
    TForm1 form(owner_);
    QCOMPARE(contextMenuOf(form.findChild<QLineEdit*>("ACVmin")), kContextMenus.value(menu));
    QCOMPARE(form.findChild<QLabel*>("Label1")->text(), heading);
}

// The application object of the program, with the user's locale as the environment gives it.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    QtTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_texts_test.moc"
