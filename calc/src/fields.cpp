#include "quenvar/fields.h"

#include <stdexcept>

namespace quenvar {

namespace {

std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (kFields[i].name == name) return i;
    }
    throw std::out_of_range("no field named " + std::string(name));
}

}  // namespace

const FieldInfo* findField(std::string_view name) noexcept {
    for (const FieldInfo& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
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
