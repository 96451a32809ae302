#include "quenvar/square_root.h"

#include <cmath>
#include <cstdio>
#include <limits>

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
        return Extended::fromRaw(std::numeric_limits<long double>::quiet_NaN());
    }
    if (x == 0) return Extended(x);
    return Extended::fromRaw(std::sqrt(static_cast<long double>(x)));
}

}  // namespace quenvar
