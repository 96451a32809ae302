// The catalogue of the checks' Chinese texts, keyed by their English (check_catalogue.cpp).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quenvar {

struct CatalogueEntry {
    std::string_view english;
    std::string_view chinese;
};

// The Chinese of an English text of the checks, or none where the catalogue lacks it.
std::optional<std::string_view> chineseOf(std::string_view english) noexcept;
// The whole catalogue, in the byte order of the English.
std::span<const CatalogueEntry> catalogueEntries() noexcept;

}  // namespace quenvar
