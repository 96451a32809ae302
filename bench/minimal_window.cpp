// The yardstick of the start-up benchmark: the least a Qt 6 Widgets program does to show a window
// of the calculator's size, an empty 761 x 505 widget.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(761, 505);
    window.show();
    return application.exec();
}
