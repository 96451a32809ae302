#include "command_host.h"

#include <QCoreApplication>
#include <QLocale>

namespace quenvar::ui {

CommandContext commandContext() {
    if (auto* host = dynamic_cast<CommandHost*>(QCoreApplication::instance())) {
        return host->commandContext();
    }
    static StandardErrorSink standardError;  // keeps no state
    return {standardError, separatorFromSymbol(QLocale().decimalPoint().toStdString())};
}

}  // namespace quenvar::ui
