// The square root of the calculations. A negative argument is a domain error: the handler is told
// "sqrt: DOMAIN error", and the root is a quiet NaN that carries on through the formula.
#pragma once

#include <string_view>

#include "quenvar/extended.h"

namespace quenvar {

inline constexpr std::string_view kSqrtDomainMessage = "sqrt: DOMAIN error";

// Called on the calculating thread; it may block (a message box) and the calculation waits.
using DomainErrorHandler = void (*)(std::string_view message);

// Installs a handler and returns the one it replaces. The default writes the message as a line
// on standard error.
DomainErrorHandler setDomainErrorHandler(DomainErrorHandler handler) noexcept;

// sqrt(x) rounded to the extended format; x itself for either zero.
Extended squareRoot(double x);

}  // namespace quenvar
