// What the command line takes from the library it shares with the window (files/): reading its
// inputs and design files, writing files and reports, named here as the command line's own.
#pragma once

#include "byte_source.h"
#include "design_file_reader.h"
#include "quenvar/design_file.h"
#include "quenvar/escaped_text.h"
#include "quenvar/json.h"
#include "quenvar/report_header.h"
#include "report.h"

namespace quenvar::cli {

using files::ByteSource;
using files::DescriptorSource;
using files::DesignFileError;
using files::FileSource;
using files::InputError;
using files::kMaxDesignFileBytes;
using files::programVersion;
using files::readDesignFile;
using files::ReportError;
using files::reportTime;
using files::StreamSource;
using files::writeReport;

}  // namespace quenvar::cli
