#include "report_content.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <optional>
#include <stdexcept>
#include <string>

#include "quenvar/commands.h"

namespace quenvar::report {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error("the report document " + what.toStdString());
}

QString text(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) fail(u"has no text "_qs + key);
    return value.toString();
}

QJsonArray array(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray()) fail(u"has no list "_qs + key);
    return value.toArray();
}

QStringList texts(const QJsonObject& object, const QString& key) {
    QStringList texts;
    for (const QJsonValue value : array(object, key)) {
        if (!value.isString()) fail(u"holds a list "_qs + key + u" of other things than texts"_qs);
        texts << value.toString();
    }
    return texts;
}

// A member that may be absent: its text, or an empty one.
QString optionalText(const QJsonObject& object, const QString& key) {
    return object.contains(key) ? text(object, key) : QString();
}

// The leading design steps whose results count set in this run, by the setters that the
// document gives: what the checks may read when the document does not say.
int stepsSetByCount(const ReportContent& content) {
    int steps = 0;
    for (const Field result : kDesignResults) {
        const std::string setter = setterName(Command::count, result);
        if (content.setBy[indexOf(result)] != QString::fromStdString(setter)) break;
        ++steps;
    }
    return steps;
}

// The "checks" member: the design steps whose results the checks may read, and the parameters
// given, each read as the checks read it.
void readChecks(const QJsonObject& checks, ReportContent& content) {
    const QJsonValue steps = checks.value(u"computedSteps"_qs);
    const int computedSteps = steps.toInt(-1);
    if (!steps.isDouble() || computedSteps < 0 ||
        computedSteps > static_cast<int>(kDesignStepCount)) {
        fail(u"gives no number of computed steps from 0 to 10"_qs);
    }
    content.computedSteps = computedSteps;
    const QJsonValue parameters = checks.value(u"parameters"_qs);
    if (!parameters.isObject()) fail(u"has no object of parameters"_qs);
    const QJsonObject given = parameters.toObject();
    for (auto member = given.begin(); member != given.end(); ++member) {
        const std::optional<Parameter> parameter = parameterNamed(member.key().toStdString());
        if (!parameter) fail(u"names no parameter "_qs + member.key());
        const std::optional<double> value =
            member.value().isString() ? readCheckNumber(member.value().toString().toStdString(),
                                                        content.separator.toLatin1())
                                      : std::nullopt;
        if (!value) fail(u"gives the parameter "_qs + member.key() + u" no number"_qs);
        content.parameters.set(*parameter, *value);
    }
}

}  // namespace

ReportContent readReportContent(const char* document, std::size_t size) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        QByteArray::fromRawData(document, static_cast<qsizetype>(size)), &error);
    if (json.isNull()) fail(u"is no JSON: "_qs + error.errorString());
    if (!json.isObject()) fail(u"is no JSON object"_qs);
    const QJsonObject root = json.object();

    ReportContent content;
    content.version = text(root, u"version"_qs);
    content.time = text(root, u"time"_qs);
    const QString separator = text(root, u"separator"_qs);
    if (separator.size() != 1) fail(u"gives no one-character separator"_qs);
    content.separator = separator.front();
    content.commands = texts(root, u"commands"_qs);
    content.failures = texts(root, u"failures"_qs);

    std::array<bool, kFields.size()> given{};
    for (const QJsonValue value : array(root, u"fields"_qs)) {
        const QJsonObject field = value.toObject();
        const QString name = text(field, u"name"_qs);
        const std::optional<Field> id = fieldNamed(name.toStdString());
        if (!id) fail(u"names no field "_qs + name);
        const std::size_t index = indexOf(*id);
        content.texts[index] = text(field, u"text"_qs);
        content.setBy[index] = text(field, u"setBy"_qs);
        given[index] = true;
    }
    for (const FieldInfo& info : kFields) {
        if (!given[indexOf(info.id)])
            fail(u"lacks the field "_qs +
                 QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
    }

    for (const QJsonValue value : array(root, u"domainErrors"_qs)) {
        const QJsonObject domainError = value.toObject();
        content.domainErrors.append(
            {text(domainError, u"message"_qs), text(domainError, u"field"_qs)});
    }

    const QJsonValue checks = root.value(u"checks"_qs);
    if (checks.isUndefined()) {
        content.computedSteps = stepsSetByCount(content);
    } else if (checks.isObject()) {
        readChecks(checks.toObject(), content);
    } else {
        fail(u"has a member checks that is no object"_qs);
    }
    content.title = optionalText(root, u"title"_qs);
    content.author = optionalText(root, u"author"_qs);
    if (root.contains(u"notes"_qs)) content.notes = texts(root, u"notes"_qs);
    return content;
}

}  // namespace quenvar::report
