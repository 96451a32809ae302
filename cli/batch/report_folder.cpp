#include "report_folder.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#endif
#include <cerrno>
#include <cstring>

#include "messages.h"
#include "shared_files.h"

namespace quenvar::cli::batch {

void prepareReportFolder(const std::string& folder) {
#ifdef _WIN32
    const int made = ::_mkdir(folder.c_str());
#else
    const int made = ::mkdir(folder.c_str(), 0777);
#endif
    if (made == 0) return;
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return;
    throw ReportError("cannot make the report folder " + quotedText(folder) + ": " +
                      (error == EEXIST ? std::string("it is a file") : std::strerror(error)));
}

std::string rowReportFile(const std::string& folder, std::uint64_t row) {
    return folder + "/row-" + std::to_string(row) + ".pdf";
}

}  // namespace quenvar::cli::batch
