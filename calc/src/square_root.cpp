#include "quenvar/square_root.h"

#include <cstdio>

namespace quenvar {

namespace {

void writeToStandardError(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

DomainErrorHandler gDomainErrorHandler = writeToStandardError;

}  // namespace

DomainErrorHandler setDomainErrorHandler(DomainErrorHandler handler) noexcept {
    const DomainErrorHandler previous = gDomainErrorHandler;
    gDomainErrorHandler = handler != nullptr ? handler : writeToStandardError;
    return previous;
}

Extended squareRoot(double x) {
    if (x < 0) {
        gDomainErrorHandler(kSqrtDomainMessage);
        return Extended::quietNaN();
    }
    return Extended::squareRootOf(x);
}

}  // namespace quenvar
