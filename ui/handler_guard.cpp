#include "handler_guard.h"

#include <cstdio>

namespace quenvar::ui {

namespace {

void writeToStandardError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        std::fprintf(stderr, "%s\n", caught.what());
    } catch (...) {
        std::fputs("unknown error\n", stderr);
    }
}

EscapedErrorHandler gEscapedErrorHandler = writeToStandardError;

}  // namespace

EscapedErrorHandler setEscapedErrorHandler(EscapedErrorHandler handler) noexcept {
    const EscapedErrorHandler previous = gEscapedErrorHandler;
    gEscapedErrorHandler = handler != nullptr ? handler : writeToStandardError;
    return previous;
}

void reportEscapedError(std::exception_ptr error) noexcept {
    try {
        gEscapedErrorHandler(std::move(error));
    } catch (...) {
        // Nothing may leave a slot; an error display that fails itself has nowhere left to go.
    }
}

}  // namespace quenvar::ui
