#include "window_language.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace quenvar::app {

namespace {

const QString kLanguageOption = QStringLiteral("--language");

// A language as the usage error lists it: its code and its name in English.
QString describedLanguage(const QString& language) {
    return language + QStringLiteral(" (") +
           QLocale::languageToString(QLocale(language).language()) +
           (language == kFormLanguage ? QStringLiteral(", the default)") : QStringLiteral(")"));
}

QString unknownLanguageError(const QString& name) {
    QStringList described;
    for (const QString& language : windowLanguages())
        described << describedLanguage(language);
    return QStringLiteral("unknown language \"%1\" for %2; the languages are %3")
        .arg(name, kLanguageOption, described.join(QStringLiteral(", ")));
}

}  // namespace

QString formTranslationOf(const QString& language) {
    return QStringLiteral(":/i18n/quenvar_%1.qm").arg(language);
}

QStringList windowLanguages() {
    QStringList languages{kFormLanguage};
    const QStringList translations =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("quenvar_*.qm")}, QDir::Files);
    for (const QString& file : translations) {
        languages
            << file.sliced(qsizetype(sizeof "quenvar_" - 1)).chopped(qsizetype(sizeof ".qm" - 1));
    }
    languages.sort();
    languages.removeDuplicates();
    return languages;
}

QString windowLanguageOf(const QString& name) {
    qsizetype end = 0;
    while (end < name.size() && name[end].isLetter() && name[end].unicode() < 0x80)
        ++end;
    const bool separated = end == name.size() || QStringLiteral("_-.@").contains(name[end]);
    if (end < 2 || end > 3 || !separated) return {};
    const QString language = name.first(end).toLower();
    if (language == kFormLanguage || QFile::exists(formTranslationOf(language))) return language;
    return {};
}

WindowArguments readWindowArguments(const QStringList& arguments) {
    WindowArguments read;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name;
        if (argument == kLanguageOption) {
            if (i + 1 == arguments.size()) {
                read.usageError = QStringLiteral("%1 needs a language: %2")
                                      .arg(kLanguageOption, windowLanguages().join(u", "));
                return read;
            }
            name = arguments[++i];
        } else if (argument.startsWith(kLanguageOption + QLatin1Char('='))) {
            name = argument.sliced(kLanguageOption.size() + 1);
        } else {
            continue;  // not the window's option
        }
        if (windowLanguageOf(name).isEmpty()) {
            read.usageError = unknownLanguageError(name);
            return read;
        }
        read.language = name;
    }
    return read;
}

}  // namespace quenvar::app
