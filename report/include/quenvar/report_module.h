/* The interface of the report module (quenvar-report.so), which quenvar-cli and the window load
 * with dlopen (files/report.cpp) when a report is asked for. Only C types cross it: the report is
 * described by its document, UTF-8 JSON whose shape quenvar/report_document.h gives (the struct
 * ReportDocument, written by writeReportDocument and read by readReportDocument, which both sides
 * link), and the PDF comes back in bytes that the module allocates and frees, so that neither side
 * depends on the other's C++ library or build.
 */
#ifndef QUENVAR_REPORT_MODULE_H
#define QUENVAR_REPORT_MODULE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface's number: the version of the document's shape and of the functions below. The
 * loader asks the module for its number before it calls anything else, and refuses a module with
 * another; a change of either changes the number. */
#define QUENVAR_REPORT_INTERFACE 7

/* quenvarReportInterface: the interface's number that the module was built with. */
typedef int QuenvarReportInterfaceFunction(void);

/* quenvarRenderReport: draws the report that the document describes (document_size bytes, not
 * terminated) as a PDF. Returns 1 with the PDF in *bytes and its length in *size; or 0 with the
 * reason, a NUL-terminated UTF-8 text, in *bytes and its length (without the NUL) in *size. The
 * caller frees *bytes with quenvarFreeReportBytes in either case. */
typedef int QuenvarRenderReportFunction(const char* document, size_t document_size, char** bytes,
                                        size_t* size);

/* quenvarFreeReportBytes: frees what quenvarRenderReport handed out. */
typedef void QuenvarFreeReportBytesFunction(char* bytes);

#ifdef __cplusplus
}
#endif

#endif /* QUENVAR_REPORT_MODULE_H */
