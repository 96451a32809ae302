// Preloaded (LD_PRELOAD) into a Qt program by bench/startup.sh, so that the program itself stays
// as it ships. When the first window has been painted, flushed and taken by the window system,
// writes "first-frame <microseconds since the epoch>" on standard error and ends the process at
// once, so that its peak memory is that of the start-up alone.
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

void reportFirstFrame() {
    // A round trip to the window system: every request of the first frame has been handled.
    QGuiApplication::sync();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first-frame %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stderr);
    _exit(0);
}

class FirstPaintWatcher : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // The window and its children are painted and flushed before the loop runs again.
            QTimer::singleShot(0, reportFirstFrame);
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void installWatcher() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatcher)
