// The JSON document that describes a report to the report module (quenvar/report_module.h).
#pragma once

#include <string>

#include "report.h"

namespace quenvar::files {

std::string reportDocument(const ReportContent& content);

}  // namespace quenvar::files
