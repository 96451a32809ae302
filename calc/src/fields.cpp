#include "quenvar/fields.h"

#include <cstdint>
#include <stdexcept>

namespace quenvar {

namespace {

// A perfect hash of the 24 names, from their length and outer characters, finds a field with one
// comparison.
constexpr std::size_t nameHash(std::string_view name, std::size_t tableSize) {
    const auto first = static_cast<unsigned char>(name.front());
    const auto last = static_cast<unsigned char>(name.back());
    return (name.size() * 7 + first * 3 + last) % tableSize;
}

constexpr bool hashesAreDistinct(std::size_t tableSize) {
    std::array<bool, 256> used{};
    for (const FieldInfo& field : kFields) {
        const std::size_t hash = nameHash(field.name, tableSize);
        if (used[hash]) return false;
        used[hash] = true;
    }
    return true;
}

constexpr std::size_t smallestDistinctTableSize() {
    std::size_t size = kFields.size();
    while (size <= 256 && !hashesAreDistinct(size))
        ++size;
    return size;
}

constexpr std::size_t kNameTableSize = smallestDistinctTableSize();
static_assert(kNameTableSize <= 256, "no table size separates the field names");

constexpr std::array<std::int8_t, kNameTableSize> kFieldOfHash = [] {
    std::array<std::int8_t, kNameTableSize> table{};
    table.fill(-1);
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        table[nameHash(kFields[index].name, kNameTableSize)] = static_cast<std::int8_t>(index);
    }
    return table;
}();

std::size_t indexOf(std::string_view name) {
    const FieldInfo* field = findField(name);
    if (field == nullptr) throw std::out_of_range("no field named " + std::string(name));
    return static_cast<std::size_t>(field - kFields.data());
}

}  // namespace

const FieldInfo* findField(std::string_view name) noexcept {
    if (name.empty()) return nullptr;
    const std::int8_t index = kFieldOfHash[nameHash(name, kNameTableSize)];
    if (index < 0) return nullptr;
    const FieldInfo& field = kFields[static_cast<std::size_t>(index)];
    return field.name == name ? &field : nullptr;
}

MemoryFieldStore::MemoryFieldStore() {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        texts_[i] = kFields[i].initialText;
}

std::string MemoryFieldStore::text(std::string_view name) const {
    return texts_[indexOf(name)];
}

void MemoryFieldStore::setText(std::string_view name, const std::string& text) {
    texts_[indexOf(name)] = text;
}

}  // namespace quenvar
