// The options of quenvar-cli, each spelt once: the argument reader takes them by these names,
// and an unknown option is answered with the nearest of them.
#pragma once

#include <array>
#include <string_view>

namespace quenvar::cli::option {

inline constexpr std::string_view kJson = "--json";
inline constexpr std::string_view kChecks = "--checks";
inline constexpr std::string_view kStrict = "--strict";
inline constexpr std::string_view kInput = "--input";
inline constexpr std::string_view kReport = "--report";
inline constexpr std::string_view kTitle = "--title";
inline constexpr std::string_view kAuthor = "--author";
inline constexpr std::string_view kNotes = "--notes";
inline constexpr std::string_view kDecimalSeparator = "--decimal-separator";
inline constexpr std::string_view kCsv = "--csv";
inline constexpr std::string_view kCsvSeparator = "--csv-separator";
inline constexpr std::string_view kJobs = "--jobs";
inline constexpr std::string_view kReportDir = "--report-dir";
inline constexpr std::string_view kCores = "--cores";
inline constexpr std::string_view kMaterials = "--materials";
inline constexpr std::string_view kHelp = "--help";
inline constexpr std::string_view kVersion = "--version";

// Every option, in the order of --help.
inline constexpr std::array kAll{
    kJson,      kChecks, kStrict,           kInput, kReport,       kTitle,
    kAuthor,    kNotes,  kDecimalSeparator, kCsv,   kCsvSeparator, kJobs,
    kReportDir, kCores,  kMaterials,        kHelp,  kVersion};

}  // namespace quenvar::cli::option
