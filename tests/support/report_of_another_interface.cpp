// A report module of the interface before this build's, as an older installation leaves it: it
// has every entry point, but not this build's number, so quenvar-cli must refuse it before it
// calls anything else (its documents' periods have no conduction mode). Drawing ends the process.
#include <cstddef>
#include <cstdlib>

#include "quenvar/report_module.h"

extern "C" {

int quenvarReportInterface() {
    return QUENVAR_REPORT_INTERFACE - 1;
}

int quenvarRenderReport(const char*, size_t, char**, size_t*) {
    std::abort();
}

void quenvarFreeReportBytes(char* bytes) {
    std::free(bytes);
}
}
