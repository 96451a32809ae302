// The window program's command line: what it asks for, and its help. The program reads three
// options and refuses every other argument before any window system is needed, so that a
// mistyped option is answered rather than silently dropped.
#pragma once

#include <QString>
#include <QStringList>

namespace quenvar::app {

struct WindowArguments {
    enum class Request { openWindow, help, version };
    Request request = Request::openWindow;
    QString language;    // the name given with --language (the last one counts); empty without it
    QString usageError;  // why the arguments cannot be followed; empty when they can
};

// Reads --language NAME (or --language=NAME), --help (or -h) and --version; --help and --version
// win over the window whatever else is given, as long as every argument is sound.
WindowArguments readWindowArguments(const QStringList& arguments);

// The text that --help prints, the languages and options included.
QString windowHelpText();

// The text that --version prints: "quenvar VERSION".
QString windowVersionText();

}  // namespace quenvar::app
