// The languages of the window's texts, of which the command line asks for one. The form's
// own texts are Chinese; a translation built into the program (ui/form_language.h) gives another
// language, and Qt's own texts (a field's context menu, a message box's buttons) come from Debian's
// Qt translations (qt6-translations-l10n) for the same language, or without a language asked for,
// for the user's locale.
#pragma once

#include <QString>
#include <QStringList>

namespace quenvar::app {

// The language of the form's own texts, as a language code.
inline const QString kFormLanguage = QStringLiteral("zh");

// The languages that the window can show, as language codes, in alphabetical order: the form's
// own and those of the translations built in.
QStringList windowLanguages();

// The language code that a language name stands for, when the window can show it: "en", "en_GB"
// and "EN-us" stand for "en", "zh" and "zh_CN" for the form's own Chinese. A region, script or
// code set after the language is left to Qt's own texts. Empty for any other name.
QString windowLanguageOf(const QString& name);

// The resource of the built-in translation of the form into a language code.
QString formTranslationOf(const QString& language);

}  // namespace quenvar::app
