#include "quenvar/square_root.h"

#include <cstdio>

namespace quenvar {

void StandardErrorSink::domainError(std::string_view message, Field /*result*/) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

Extended squareRoot(double x, DomainErrorSink& sink, Field result) {
    if (x < 0) {
        sink.domainError(kSqrtDomainMessage, result);
        return Extended::quietNaN();
    }
    return Extended::squareRootOf(x);
}

}  // namespace quenvar
