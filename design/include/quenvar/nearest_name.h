// The name that a user most likely meant, for the messages that refuse an unknown one: a field, a
// parameter, an option, a core or a material.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quenvar {

// The edits between two names, ASCII case ignored: a character inserted, deleted or changed, or
// two neighbours swapped (the optimal string alignment distance), so that "ETD92" is one edit
// from "ETD29" and "Vout" two from "Vo".
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to a text that is none of them, when at most half of the text's
// characters would have to change; the first among equals.
std::optional<std::string_view> nearestName(std::string_view text,
                                            std::span<const std::string_view> candidates);

}  // namespace quenvar
