#include "window_arguments.h"

#include <QLocale>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/escaped_text.h"
#include "quenvar/nearest_name.h"
#include "report.h"
#include "window_language.h"

namespace quenvar::app {

namespace {

constexpr std::string_view kLanguageOption = "--language";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::array<std::string_view, 3> kOptions{kLanguageOption, kHelpOption, kVersionOption};

QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A language as the help and the usage error list it: its code and its name in English.
QString describedLanguage(const QString& language) {
    return language + QStringLiteral(" (") +
           QLocale::languageToString(QLocale(language).language()) +
           (language == kFormLanguage ? QStringLiteral(", the default)") : QStringLiteral(")"));
}

QString describedLanguages() {
    QStringList described;
    for (const QString& language : windowLanguages())
        described << describedLanguage(language);
    return described.join(QStringLiteral(", "));
}

QString unknownLanguageError(const QString& name) {
    return QStringLiteral("unknown language \"%1\" for %2; the languages are %3")
        .arg(name, qString(kLanguageOption), describedLanguages());
}

// "unknown option '--hlep' (did you mean '--help'?)", as quenvar-cli says it: the dashes are left
// out of the comparison, as they match in every option.
QString unknownOptionError(const QString& argument) {
    const std::string text = argument.toStdString();
    std::string message = "unknown option " + quotedText(text);
    std::string_view name = std::string_view(text).substr(0, text.find('='));
    name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
    std::vector<std::string_view> names;
    for (const std::string_view option : kOptions)
        names.push_back(option.substr(2));
    if (const std::optional<std::string_view> nearest = nearestName(name, names))
        message += " (did you mean " + quotedText("--" + std::string(*nearest)) + "?)";
    return QString::fromStdString(message);
}

}  // namespace

WindowArguments readWindowArguments(const QStringList& arguments) {
    WindowArguments read;
    bool help = false;
    bool version = false;
    const QString languageOption = qString(kLanguageOption);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name;
        if (argument == qString(kHelpOption) || argument == QStringLiteral("-h")) {
            help = true;
            continue;
        }
        if (argument == qString(kVersionOption)) {
            version = true;
            continue;
        }
        if (argument == languageOption) {
            if (i + 1 == arguments.size()) {
                read.usageError = QStringLiteral("%1 needs a language: %2")
                                      .arg(languageOption, windowLanguages().join(u", "));
                return read;
            }
            name = arguments[++i];
        } else if (argument.startsWith(languageOption + QLatin1Char('='))) {
            name = argument.sliced(languageOption.size() + 1);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            read.usageError = unknownOptionError(argument);
            return read;
        } else {
            read.usageError = QStringLiteral("unknown argument ") +
                              QString::fromStdString(quotedText(argument.toStdString())) +
                              QStringLiteral(
                                  "; the window opens a design with Ctrl+O, and "
                                  "quenvar-cli --input FILE on the command line");
            return read;
        }
        if (windowLanguageOf(name).isEmpty()) {
            read.usageError = unknownLanguageError(name);
            return read;
        }
        read.language = name;
    }
    if (help) {
        read.request = WindowArguments::Request::help;
    } else if (version) {
        read.request = WindowArguments::Request::version;
    }
    return read;
}

QString windowHelpText() {
    return QStringLiteral(
               "Usage: quenvar [--language LANGUAGE]\n"
               "  or:  quenvar --help | --version\n"
               "The flyback transformer design window: the given conditions in, the ten design "
               "results\nout, the strand equivalence below, and the design checks, design files "
               "and reports\n(F2, Ctrl+S, Ctrl+O, Ctrl+P). quenvar-cli computes the same designs "
               "on the command line.\n"
               "\n"
               "Options:\n"
               "  --language LANGUAGE   show the window in LANGUAGE: %1\n"
               "  --help                show this help and exit\n"
               "  --version             show the version and exit\n"
               "\n"
               "Exit status: 0 when the window was closed, 1 when it cannot open (no display), "
               "2 for a\nusage error (an unknown option, argument or language), before any "
               "window opens.\n")
        .arg(describedLanguages());
}

QString windowVersionText() {
    return QStringLiteral("quenvar ") + qString(files::programVersion()) + QLatin1Char('\n');
}

}  // namespace quenvar::app
