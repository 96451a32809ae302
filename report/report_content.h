// What a report shows, as the report document (quenvar/report_module.h) describes it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"

namespace quenvar::report {

struct ReportContent {
    // The fields' texts by place in kFields, escaped as in quenvar-cli's NAME=TEXT lines.
    std::array<QString, kFields.size()> texts;
    // The command that set each field in this run; empty for a field that kept its text.
    std::array<QString, kFields.size()> setBy;
    QChar separator;
    QString version;  // of quenvar-cli
    QString time;     // when the report was made
    QStringList commands;
    QStringList failures;
    struct DomainError {
        QString message;
        QString field;  // the result it made NAN, or that its failing step did not set
    };
    QList<DomainError> domainErrors;
    // What the design checks take beyond the fields: how many design steps computed the results
    // that they may read (ChecksContext::computedSteps), and the parameters given.
    int computedSteps = 0;
    ParameterValues parameters;
    // The texts that head the report, escaped as the fields' texts are; empty when not given.
    QString title;
    QString author;
    QStringList notes;  // its lines
};

// Reads the report document; std::runtime_error when it is not one.
ReportContent readReportContent(const char* document, std::size_t size);

}  // namespace quenvar::report
