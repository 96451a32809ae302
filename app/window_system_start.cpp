#include "window_system_start.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quenvar::app {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler gPreviousHandler = nullptr;
std::vector<HeldMessage> gHeldMessages;

void passOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    gPreviousHandler(message.type, context, message.text);
}

// The platform that Qt starts: the one that QT_QPA_PLATFORM names, else X11 (xcb), Qt's default
// on Linux. Only X11 connects to a display named by DISPLAY.
bool startsTheX11Platform() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

// Qt's X11 platform reports its failure to connect in the category qt.qpa.xcb before it gives up.
bool x11ConnectionFailed() {
    for (const HeldMessage& message : gHeldMessages) {
        if (message.category.startsWith("qt.qpa.xcb")) return true;
    }
    return false;
}

[[noreturn]] void failToStart(const HeldMessage& fatal) {
    if (startsTheX11Platform() && x11ConnectionFailed()) {
        std::fputs(cannotOpenDisplayLine(std::getenv("DISPLAY")).c_str(), stderr);
    } else {
        for (const HeldMessage& message : gHeldMessages)
            passOn(message);
        // A fatal message passed to the default handler only writes it; Qt aborts afterwards,
        // which this function forestalls.
        passOn(fatal);
    }
    std::fflush(stderr);
    std::_Exit(kCannotOpenWindowStatus);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    HeldMessage message{type,
                        QByteArray(context.file),
                        context.line,
                        QByteArray(context.function),
                        QByteArray(context.category),
                        text};
    if (type == QtFatalMsg) failToStart(message);
    gHeldMessages.push_back(std::move(message));
}

}  // namespace

std::string cannotOpenDisplayLine(const char* displayName) {
    if (displayName == nullptr || *displayName == '\0') {
        return "quenvar: cannot open display (DISPLAY is not set)\n";
    }
    return "quenvar: cannot open display " + std::string(displayName) + "\n";
}

void beginWindowSystemStart() {
    gHeldMessages.clear();
    gPreviousHandler = qInstallMessageHandler(holdMessage);
}

void endWindowSystemStart() {
    qInstallMessageHandler(gPreviousHandler);
    for (const HeldMessage& message : gHeldMessages)
        passOn(message);
    gHeldMessages.clear();
}

}  // namespace quenvar::app
