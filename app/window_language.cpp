#include "window_language.h"

#include <QDir>
#include <QFile>

namespace quenvar::app {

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

}  // namespace quenvar::app
