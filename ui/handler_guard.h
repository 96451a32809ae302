// Runs the window's click handlers so that no exception crosses Qt's signal dispatch, which is
// not exception safe (QtGui and QtWidgets are built without exception support). An exception that
// escapes a handler is handed to the installed handler instead, before the slot returns.
#pragma once

#include <exception>
#include <utility>

namespace quenvar::ui {

// Receives the exception that escaped a click handler. The application object installs its
// error display here.
using EscapedErrorHandler = void (*)(std::exception_ptr error);

// Installs a handler and returns the one it replaces; nullptr restores the default, which
// writes the error's message on standard error.
EscapedErrorHandler setEscapedErrorHandler(EscapedErrorHandler handler) noexcept;

void reportEscapedError(std::exception_ptr error) noexcept;

template <typename Handler>
void runGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportEscapedError(std::current_exception());
    }
}

}  // namespace quenvar::ui
