// Preloaded into the window program by a test (LD_PRELOAD): once the program's window is shown,
// reports it on standard output and closes it, so that the test sees the program end by itself.
// With QUENVAR_REPORT_CONTROL set to a label's name, it reports that label's text too.
#include <QApplication>
#include <QLabel>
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
        const QString shownLabel = qEnvironmentVariable("QUENVAR_REPORT_CONTROL");
        if (!shownLabel.isEmpty()) {
            const QLabel* label = window->findChild<QLabel*>(shownLabel);
            std::printf("%s: %s\n", shownLabel.toUtf8().constData(),
                        label != nullptr ? label->text().toUtf8().constData() : "<none>");
        }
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
