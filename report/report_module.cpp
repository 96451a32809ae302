// The report module's entry points (quenvar/report_module.h): quenvar-cli loads the module only
// to write reports, and hands each report over as a JSON document.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "form_description.h"
#include "quenvar/report_document.h"
#include "quenvar/report_module.h"
#include "report_fonts.h"
#include "report_pdf.h"

namespace quenvar::report {

namespace {

// The application object that fonts and painting need, made once and kept for the process: a
// batch draws many reports. It draws off screen, whatever display the environment names.
void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 3;
    static char program[] = "quenvar-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {program, platformOption, platform, nullptr};
    // Qt's own warnings (about the platform, a missing theme) are no concern of a report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "quenvar-cli: %s\n", message.toLocal8Bit().constData());
    });
    new QGuiApplication(argc, argv);  // lives until the process ends
}

// The report's own faces, which the window does not install: once a process, in either.
void ensureReportFonts() {
    static const bool installed = (installReportFonts(), true);
    (void)installed;
}

// The form description, built into the module, read on the first report and kept.
const form::FormDescription& formDescription() {
    static const form::FormDescription form =
        form::FormDescription::read(QStringLiteral(":/form/Unit1.ui"));
    return form;
}

// A copy of the bytes that the caller frees with quenvarFreeReportBytes; with a NUL after them,
// so that a message can be read as a C string too.
char* handedOut(const char* bytes, std::size_t size) {
    auto* copy = static_cast<char*>(std::malloc(size + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, bytes, size);
    copy[size] = '\0';
    return copy;
}

}  // namespace

}  // namespace quenvar::report

extern "C" {

__attribute__((visibility("default"))) int quenvarReportInterface() {
    return QUENVAR_REPORT_INTERFACE;
}

__attribute__((visibility("default"))) int quenvarRenderReport(const char* document,
                                                               size_t documentSize, char** bytes,
                                                               size_t* size) {
    using namespace quenvar::report;
    std::string error;
    try {
        ensureApplication();
        ensureReportFonts();
        const QByteArray pdf =
            renderPdf(quenvar::readReportDocument(std::string_view(document, documentSize)),
                      formDescription());
        *size = static_cast<std::size_t>(pdf.size());
        *bytes = handedOut(pdf.constData(), *size);
        if (*bytes != nullptr) return 1;
        error = "out of memory";
    } catch (const std::exception& problem) {
        error = problem.what();
    } catch (...) {
        error = "unknown error";
    }
    *bytes = handedOut(error.data(), error.size());
    *size = *bytes != nullptr ? error.size() : 0;
    return 0;
}

__attribute__((visibility("default"))) void quenvarFreeReportBytes(char* bytes) {
    std::free(bytes);
}
}
