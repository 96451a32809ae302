// The reader of the form's translations (form/translations/quenvar_LANGUAGE.ts), Qt Linguist files
// whose messages have the form's class as context and a text of the form as source. The window
// takes them compiled (lrelease, QTranslator); a build tool or a test reads them here, with QtCore
// only, as they are written.
#pragma once

#include <QMap>
#include <QString>
#include <stdexcept>

class QIODevice;

namespace quenvar::form {

// A translation file that cannot be read.
class FormTranslationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FormTranslation {
  public:
    // Reads the file (or Qt resource) at the path; FormTranslationError when it cannot, or when
    // it is no Qt Linguist file.
    static FormTranslation read(const QString& path);
    static FormTranslation read(QIODevice& device, const QString& name);

    // The language translated into, and the language of the sources, as the file names them
    // ("en", "zh_CN").
    const QString& language() const { return language_; }
    const QString& sourceLanguage() const { return sourceLanguage_; }

    // The finished translation of a source text in a context; a null string where there is none,
    // as lrelease leaves out what is unfinished, obsolete or empty.
    QString text(const QString& context, const QString& source) const;
    // Every finished translation of a context, by source text.
    QMap<QString, QString> texts(const QString& context) const;

  private:
    QString language_;
    QString sourceLanguage_;
    QMap<QString, QMap<QString, QString>> contexts_;
};

}  // namespace quenvar::form
