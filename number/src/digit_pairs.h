// The decimal digits 00 to 99 in pairs: writing two digits at a time takes half the divisions of
// writing one at a time. The number texts and the shortest texts share them.
#pragma once

namespace quenvar::detail {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace quenvar::detail
