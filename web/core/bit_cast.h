// Emscripten 3.1.6 (Debian 12) ships a libc++ without std::bit_cast, which the core uses to take
// doubles apart. The compiler's builtin does the same; this header is put in front of every
// source of the WebAssembly build, and gives way wherever the library has its own.
#pragma once

#include <bit>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
