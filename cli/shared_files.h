// What the command line takes from the library it shares with the window (files/): design files,
// the escaped texts of its messages, its inputs and reports, named here as the command line's own.
#pragma once

#include "byte_source.h"
#include "design_file.h"
#include "design_json.h"
#include "escaped_text.h"
#include "json.h"
#include "report.h"
#include "report_header.h"
#include "run_record.h"

namespace quenvar::cli {

using files::ByteSource;
using files::describeFailure;
using files::DescriptorSource;
using files::DesignFileError;
using files::DesignParameter;
using files::DesignParse;
using files::DesignText;
using files::escapeText;
using files::FileSource;
using files::HeaderItem;
using files::headerItemNamed;
using files::HeaderTexts;
using files::InputError;
using files::jsonString;
using files::kHeaderItemNames;
using files::kMaxDesignFileBytes;
using files::ParameterTexts;
using files::parseDesign;
using files::programVersion;
using files::quotedText;
using files::readDesignFile;
using files::ReportContent;
using files::ReportError;
using files::reportTime;
using files::RunRecord;
using files::StreamSource;
using files::utf8SequenceLength;
using files::writeDesignJson;
using files::writeReport;

}  // namespace quenvar::cli
