#include "form_translation.h"

#include <QFile>
#include <QXmlStreamReader>

namespace quenvar::form {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw FormTranslationError(what.toStdString());
}

// A <message>: its source and, when finished, its translation. A message with plural forms is
// left out: the form has none.
void readMessage(QXmlStreamReader& xml, QMap<QString, QString>& texts) {
    const bool plural = xml.attributes().value(QLatin1String("numerus")) == u"yes";
    QString source;
    QString translation;
    bool finished = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Without a type, a translation is finished; "unfinished", "obsolete" and "vanished"
            // ones are not taken.
            finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            translation = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (finished && !plural && !translation.isEmpty()) texts.insert(source, translation);
}

}  // namespace

FormTranslation FormTranslation::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    return read(file, path);
}

FormTranslation FormTranslation::read(QIODevice& device, const QString& name) {
    QXmlStreamReader xml(&device);
    FormTranslation translation;
    if (!xml.readNextStartElement() || xml.name() != u"TS") fail(name + " is no Qt Linguist file");
    translation.language_ = xml.attributes().value(QLatin1String("language")).toString();
    translation.sourceLanguage_ =
        xml.attributes().value(QLatin1String("sourcelanguage")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() != u"context") {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        QMap<QString, QString> texts;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"message") {
                readMessage(xml, texts);
            } else {
                xml.skipCurrentElement();
            }
        }
        translation.contexts_[context].insert(texts);
    }
    if (xml.hasError()) fail(name + ": " + xml.errorString());
    return translation;
}

QString FormTranslation::text(const QString& context, const QString& source) const {
    return contexts_.value(context).value(source);
}

QMap<QString, QString> FormTranslation::texts(const QString& context) const {
    return contexts_.value(context);
}

}  // namespace quenvar::form
