// The readers of the form description and of its translations, on small files written here: what
// they take from each control and message, the helpers that the page, the report and the tools
// ask, and the files they refuse; and the English translation against the form. The form itself is
// checked where it is shown: the window, page and report tests.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "form_description.h"
#include "form_translation.h"

namespace quenvar::form {
namespace {

// A form with a heading, a panel that the heading names, and a labelled field in the panel.
const QByteArray kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TForm1</class>
 <widget class="QWidget" name="TForm1">
  <property name="geometry"><rect><x>202</x><y>118</y><width>300</width><height>200</height></rect></property>
  <property name="windowTitle"><string notr="true">Quenvar  V1.0</string></property>
  <property name="font"><font><family>MS Sans Serif</family><pointsize>8</pointsize></font></property>
  <widget class="QLabel" name="Heading">
   <property name="geometry"><rect><x>10</x><y>0</y><width>120</width><height>29</height></rect></property>
   <property name="buddy"><cstring>Panel</cstring></property>
   <property name="font"><font><family>宋体</family><pointsize>22</pointsize><bold>true</bold></font></property>
   <property name="text"><string notr="true">已知条件</string></property>
  </widget>
  <widget class="TPanel" name="Panel">
   <property name="geometry"><rect><x>0</x><y>32</y><width>300</width><height>160</height></rect></property>
   <property name="caption"><string notr="true">&#32;</string></property>
   <widget class="QLabel" name="FieldLabel">
    <property name="geometry"><rect><x>8</x><y>10</y><width>90</width><height>20</height></rect></property>
    <property name="buddy"><cstring>Field</cstring></property>
    <property name="text"><string notr="true">输出电压：   </string></property>
   </widget>
   <widget class="QLineEdit" name="Field">
    <property name="geometry"><rect><x>100</x><y>8</y><width>80</width><height>21</height></rect></property>
    <property name="palette"><palette>
     <active><colorrole role="Base"><brush brushstyle="SolidPattern"><color alpha="255"><red>0</red><green>255</green><blue>255</blue></color></brush></colorrole></active>
     <inactive><colorrole role="Base"><brush brushstyle="SolidPattern"><color alpha="255"><red>1</red><green>2</green><blue>3</blue></color></brush></colorrole></inactive>
    </palette></property>
    <property name="accessibleName"><string notr="true">输出电压</string></property>
    <property name="accessibleDescription"><string notr="true">V</string></property>
    <property name="maxLength"><number>2147483647</number></property>
    <property name="readOnly"><bool>true</bool></property>
    <property name="text"><string notr="true">12</string></property>
   </widget>
  </widget>
 </widget>
 <tabstops><tabstop>Field</tabstop><tabstop>Heading</tabstop></tabstops>
</ui>
)";

FormDescription readText(const QByteArray& text) {
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return FormDescription::read(buffer, QStringLiteral("test.ui"));
}

TEST(FormDescription, ReadsEachControlWithWhatItSets) {
    const FormDescription form = readText(kForm);
    EXPECT_EQ(form.caption(), QStringLiteral("Quenvar  V1.0"));
    EXPECT_EQ(form.tabOrder(), (QStringList{"Field", "Heading"}));
    EXPECT_EQ(form.form().className, QStringLiteral("QWidget"));
    EXPECT_EQ(form.form().geometry, QRect(202, 118, 300, 200));
    EXPECT_EQ(form.form().font.family, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.form().font.pointSize, 8);
    EXPECT_EQ(form.form().font.bold, -1);

    const FormControl* heading = form.control(u"Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font.family, QStringLiteral("宋体"));
    EXPECT_EQ(heading->font.bold, 1);
    EXPECT_EQ(heading->text, QStringLiteral("已知条件"));

    const FormControl* panel = form.control(u"Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->hasText);
    EXPECT_EQ(panel->text, QStringLiteral(" "));  // a character reference
    EXPECT_FALSE(panel->font.setsAnything());
    ASSERT_EQ(panel->children.size(), 2u);

    const FormControl* field = form.control(u"Field");
    ASSERT_EQ(field, &panel->children[1]);
    EXPECT_EQ(field->className, QStringLiteral("QLineEdit"));
    EXPECT_EQ(field->geometry, QRect(100, 8, 80, 21));  // relative to the panel
    EXPECT_TRUE(field->readOnly);
    EXPECT_EQ(field->maxLength, 2147483647);
    EXPECT_EQ(field->text, QStringLiteral("12"));
    EXPECT_EQ(field->accessibleName, QStringLiteral("输出电压"));
    EXPECT_EQ(field->accessibleDescription, QStringLiteral("V"));
    // The active group's colours only.
    ASSERT_EQ(field->colours.size(), 1);
    const FormColour base = field->colours.value(QStringLiteral("Base"));
    EXPECT_EQ((std::array{base.red, base.green, base.blue}), (std::array{0, 255, 255}));
    EXPECT_EQ(form.control(u"FieldLabel")->maxLength, -1);
    EXPECT_EQ(form.control(u"NoSuchControl"), nullptr);
}

TEST(FormDescription, FindsLabelsAndHoldersByBuddyAndPlace) {
    const FormDescription form = readText(kForm);
    const struct {
        const char16_t* control;
        const char* label;   // the label whose buddy it is, or ""
        const char* holder;  // the control that holds it, or ""
    } cases[] = {
        {u"Field", "FieldLabel", "Panel"},
        {u"Panel", "Heading", "TForm1"},
        {u"FieldLabel", "", "Panel"},
        {u"Heading", "", "TForm1"},
        {u"TForm1", "", ""},
        {u"NoSuchControl", "", ""},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.control);
        const FormControl* label = form.labelOf(name);
        const FormControl* holder = form.holderOf(name);
        EXPECT_EQ(label != nullptr ? label->name : QString(), QString::fromUtf8(c.label))
            << name.toStdString();
        EXPECT_EQ(holder != nullptr ? holder->name : QString(), QString::fromUtf8(c.holder))
            << name.toStdString();
    }
}

TEST(FormDescription, VisitsEveryControlHoldersFirstAndListsEveryText) {
    const FormDescription form = readText(kForm);
    QStringList order;
    form.forEachControl([&order](const FormControl& control) { order << control.name; });
    EXPECT_EQ(order, (QStringList{"TForm1", "Heading", "Panel", "FieldLabel", "Field"}));
    EXPECT_EQ(form.texts(), (QStringList{"Quenvar  V1.0", "已知条件", " ", "输出电压：   ", "12",
                                         "输出电压", "V"}));
}

TEST(FormDescription, RefusesWhatIsNoForm) {
    QByteArray noTitle = kForm;
    noTitle.replace("windowTitle", "statusTip");
    const struct {
        const char* name;
        QByteArray text;
        std::string message;
    } cases[] = {
        {"not a form description", "<html/>", "test.ui is no form description"},
        {"no form", "<ui version=\"4.0\"><class>TForm1</class></ui>", "test.ui has no form"},
        {"no caption", noTitle, "test.ui names no window title"},
        {"broken XML", kForm.left(kForm.indexOf("<tabstops>")), "test.ui: "},
    };
    for (const auto& c : cases) {
        try {
            readText(c.text);
            ADD_FAILURE() << c.name << ": read";
        } catch (const FormDescriptionError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << c.name << ": " << error.what();
        }
    }
}

TEST(FormDescription, ReadsAFileAndSaysWhichOneItCannotRead) {
    EXPECT_EQ(FormDescription::read(QStringLiteral(QUENVAR_FORM)).form().name,
              QStringLiteral("TForm1"));
    try {
        FormDescription::read(QStringLiteral("/nonexistent/Unit1.ui"));
        ADD_FAILURE() << "read";
    } catch (const FormDescriptionError& error) {
        EXPECT_STREQ(error.what(), "cannot read /nonexistent/Unit1.ui");
    }
}

// A translation as Qt Linguist writes one: what lrelease takes, and what it leaves out.
const QString kTranslation = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TForm1</name>
    <message>
        <location filename="../Unit1.ui" line="12"/>
        <extracomment>a heading</extracomment>
        <source>已知条件</source>
        <translation>Given data</translation>
    </message>
    <message>
        <source>输出电压：   </source>
        <translation>Output &amp; voltage:</translation>
    </message>
    <message>
        <source>效率：  </source>
        <translation type="unfinished">Efficiency:</translation>
    </message>
    <message>
        <source>变比： </source>
        <translation type="obsolete">Ratio:</translation>
    </message>
    <message>
        <source>输入功率：     </source>
        <translation type="vanished">Power:</translation>
    </message>
    <message>
        <source>工作周期：    </source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>%n 股</source>
        <translation>
            <numerusform>%n strand</numerusform>
            <numerusform>%n strands</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>已知条件</source>
        <translation>Known</translation>
    </message>
</context>
</TS>
)");

FormTranslation readTranslation(const QString& text) {
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return FormTranslation::read(buffer, QStringLiteral("test.ts"));
}

TEST(FormTranslation, TakesFinishedTranslationsByContextAndExactSource) {
    const FormTranslation translation = readTranslation(kTranslation);
    EXPECT_EQ(translation.language(), QStringLiteral("en"));
    EXPECT_EQ(translation.sourceLanguage(), QStringLiteral("zh_CN"));
    const QMap<QString, QString> expected = {
        {QStringLiteral("已知条件"), QStringLiteral("Given data")},
        {QStringLiteral("输出电压：   "), QStringLiteral("Output & voltage:")},
    };
    EXPECT_EQ(translation.texts(QStringLiteral("TForm1")), expected);
    EXPECT_EQ(translation.text(QStringLiteral("Other"), QStringLiteral("已知条件")),
              QStringLiteral("Known"));
    // The blanks of a source are part of it.
    EXPECT_TRUE(translation.text(QStringLiteral("TForm1"), QStringLiteral("输出电压：")).isNull());
    EXPECT_TRUE(translation.text(QStringLiteral("TForm1"), QStringLiteral("效率：  ")).isNull());
    EXPECT_TRUE(translation.text(QStringLiteral("Nowhere"), QStringLiteral("已知条件")).isNull());
}

TEST(FormTranslation, RefusesWhatIsNoTranslationAndSaysWhichFile) {
    for (const auto& [text, message] : {
             std::pair{QStringLiteral("<ui version=\"4.0\"/>"), "test.ts is no Qt Linguist file"},
             std::pair{kTranslation.left(kTranslation.indexOf("</context>")), "test.ts: "},
         }) {
        try {
            readTranslation(text);
            ADD_FAILURE() << message << ": read";
        } catch (const FormTranslationError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
    try {
        FormTranslation::read(QStringLiteral("/nonexistent/quenvar_en.ts"));
        ADD_FAILURE() << "read";
    } catch (const FormTranslationError& error) {
        EXPECT_STREQ(error.what(), "cannot read /nonexistent/quenvar_en.ts");
    }
}

// The English translation has a text for each label, heading and button of the form that is no
// unit, and for nothing else: no source that the form no longer shows stays behind.
TEST(FormTranslation, EnglishCoversTheFormsWordsAndNothingElse) {
    const FormDescription form = FormDescription::read(QStringLiteral(QUENVAR_FORM));
    const FormTranslation english =
        FormTranslation::read(QStringLiteral(QUENVAR_FORM_TRANSLATIONS "/quenvar_en.ts"));
    EXPECT_EQ(english.language(), QStringLiteral("en"));
    EXPECT_EQ(english.sourceLanguage(), QStringLiteral("zh_CN"));
    // The labels of units, which stay as they are; 股 (Label46, Label49) is a word, "strands".
    const QStringList units = {"Label4",  "Label6",  "Label7",  "Label10", "Label13", "Label15",
                               "Label18", "Label20", "Label22", "Label24", "Label26", "Label30",
                               "Label27", "Label33", "Label35", "Label41", "Label38", "Label40",
                               "Label45", "Label50"};
    QMap<QString, QString> untranslated = english.texts(QStringLiteral("TForm1"));
    form.forEachControl([&](const FormControl& control) {
        if (control.className != u"QLabel" && control.className != u"QPushButton") return;
        const QString translated = english.text(QStringLiteral("TForm1"), control.text);
        if (units.contains(control.name)) {
            EXPECT_TRUE(translated.isNull()) << control.name.toStdString();
        } else {
            EXPECT_FALSE(translated.isEmpty()) << control.name.toStdString();
            EXPECT_EQ(translated, translated.trimmed()) << control.name.toStdString();
        }
        untranslated.remove(control.text);
    });
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.firstKey().toStdString();
}

}  // namespace
}  // namespace quenvar::form
