// The entry function of the window program.
#include <QStringList>
#include <cstdio>

#include "TApplication.h"
#include "Unit1.h"
#include "window_arguments.h"
#include "window_system_start.h"

namespace {

// The status of a command line that the program cannot follow, as quenvar-cli's.
constexpr int kUsageErrorStatus = 2;
// The status of a help or version that cannot be written, as quenvar-cli's.
constexpr int kWriteErrorStatus = 3;

}  // namespace

int main(int argc, char* argv[]) {
    // The program's options are answered, and a wrong one refused, before any window system is
    // needed.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    using quenvar::app::WindowArguments;
    const WindowArguments options = quenvar::app::readWindowArguments(arguments);
    if (!options.usageError.isEmpty()) {
        std::fprintf(stderr, "quenvar: %s\nTry 'quenvar --help' for more information.\n",
                     options.usageError.toLocal8Bit().constData());
        return kUsageErrorStatus;
    }
    if (options.request != WindowArguments::Request::openWindow) {
        const QString text = options.request == WindowArguments::Request::help
                                 ? quenvar::app::windowHelpText()
                                 : quenvar::app::windowVersionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : kWriteErrorStatus;
    }

    // The rest of the command line is not for the program: Qt sees only the program's name, so
    // none of its own options (-style, -platform, -reverse, ...) change anything either.
    static char fallbackName[] = "quenvar";
    char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
    char* qtArgv[] = {programName, nullptr};
    int qtArgc = 1;
    // Without a display, one line and a status of our own rather than Qt's abort.
    quenvar::app::beginWindowSystemStart();
    TApplication application(qtArgc, qtArgv);
    quenvar::app::endWindowSystemStart();
    if (!options.language.isEmpty()) application.UseLanguage(options.language);

    return application.RunGuarded([] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
