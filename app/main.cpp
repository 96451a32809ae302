// The entry function of the window program.
#include "TApplication.h"
#include "Unit1.h"
#include "window_system_start.h"

int main(int argc, char* argv[]) {
    // The command line is not for the program: Qt sees only the program's name, so none of its
    // own options (-style, -platform, -reverse, ...) change anything either.
    static char fallbackName[] = "quenvar";
    char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
    char* qtArgv[] = {programName, nullptr};
    int qtArgc = 1;
    // Without a display, one line and a status of our own rather than Qt's abort.
    quenvar::app::beginWindowSystemStart();
    TApplication application(qtArgc, qtArgv);
    quenvar::app::endWindowSystemStart();

    return application.RunGuarded([] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
