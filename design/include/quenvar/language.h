// The languages that the checks' texts are written in. English is the tables' own; the Chinese
// is one catalogue keyed by the English (check_texts.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenvar {

enum class Language : std::uint8_t { english, chinese };
inline constexpr std::size_t kLanguageCount = 2;

}  // namespace quenvar
