// The yardstick of the start-up benchmark: a bare Qt 6 Widgets program that shows the calculator's
// 79 controls, of the same kinds, at the same places, with the same texts and fonts, from a plain
// form description (bare_window.cmake writes it from the form's) and nothing of our own code.
#include <QApplication>
#include <QWidget>

#include "ui_bare_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    Ui::BareWindow form;
    form.setupUi(&window);
    window.show();
    return application.exec();
}
