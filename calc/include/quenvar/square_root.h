// The square root of the calculations. A negative argument is a domain error: the sink that the
// caller hands in is told "sqrt: DOMAIN error" with the result field whose formula met it, and the
// root is a quiet NaN that carries on through the formula.
#pragma once

#include <string_view>

#include "quenvar/extended.h"
#include "quenvar/fields.h"

namespace quenvar {

inline constexpr std::string_view kSqrtDomainMessage = "sqrt: DOMAIN error";

// Told of each domain error on the calculating thread, at the moment it happens; it may block (a
// message box) and the calculation waits.
class DomainErrorSink {
  public:
    virtual void domainError(std::string_view message, Field result) = 0;

  protected:
    ~DomainErrorSink() = default;
};

// Writes each message as a line on standard error.
class StandardErrorSink final : public DomainErrorSink {
  public:
    void domainError(std::string_view message, Field result) override;
};

// sqrt(x) rounded to the extended format; x itself for either zero.
Extended squareRoot(double x, DomainErrorSink& sink, Field result);

}  // namespace quenvar
