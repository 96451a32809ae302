// Preloaded into the window program by a test (LD_PRELOAD): once the program's window is shown,
// reports it on standard output and closes it, so that the test sees the program end by itself.
#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void reportAndCloseShownWindows() {
    bool closed = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        const QRect frame = window->frameGeometry();
        std::printf("shown: %s %dx%d+%d+%d %s %s\n", window->windowTitle().toUtf8().constData(),
                    window->width(), window->height(), frame.x(), frame.y(),
                    window->layoutDirection() == Qt::LeftToRight ? "LeftToRight" : "RightToLeft",
                    QApplication::style()->metaObject()->className());
        std::fflush(stdout);
        window->close();
        closed = true;
    }
    if (!closed) QTimer::singleShot(10, reportAndCloseShownWindows);
}

void watchForTheWindow() {
    QTimer::singleShot(0, reportAndCloseShownWindows);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheWindow)
