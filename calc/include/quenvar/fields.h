// The 24 edit fields of the window, addressed by a typed id, and the store that front ends hand
// to the commands. Control names turn into ids in one place, fieldNamed, where text comes in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenvar {

// In clearing order: ten given conditions, ten design results, the strand-equivalence fields.
enum class Field : std::uint8_t {
    ACVmin,
    ACVmax,
    Vo,
    Io,
    efficiency,
    f,
    Vf,
    Dmax,
    Bm,
    Ae,
    DCVmin,
    DCVmax,
    n,
    Pin,
    T,
    Np,
    Dp,
    Ns,
    Ds,
    Lp,
    X1,
    D1,
    X2,
    D2,
};

struct FieldInfo {
    Field id;
    std::string_view name;         // control name
    bool editable;                 // read-only fields are set by the commands only
    std::string_view initialText;  // what the window shows at start
};

inline constexpr std::array<FieldInfo, 24> kFields{{
    {Field::ACVmin, "ACVmin", true, "85"},
    {Field::ACVmax, "ACVmax", true, "265"},
    {Field::Vo, "Vo", true, "12"},
    {Field::Io, "Io", true, "5"},
    {Field::efficiency, "efficiency", true, "0.86"},
    {Field::f, "f", true, "65"},
    {Field::Vf, "Vf", true, "0.4"},
    {Field::Dmax, "Dmax", true, "0.5"},
    {Field::Bm, "Bm", true, "0.2"},
    {Field::Ae, "Ae", true, "1.19"},
    {Field::DCVmin, "DCVmin", false, "93.5"},
    {Field::DCVmax, "DCVmax", false, "371"},
    {Field::n, "n", false, "7.540322580"},
    {Field::Pin, "Pin", false, "70.58829"},
    {Field::T, "T", false, "0.00001538461538461"},
    {Field::Np, "Np", false, "371.59455128"},
    {Field::Dp, "Dp", false, "0.4909178"},
    {Field::Ns, "Ns", false, "49.280988"},
    {Field::Ds, "Ds", false, "1.263378"},
    {Field::Lp, "Lp", false, "1.19"},
    {Field::X1, "X1", true, "2"},
    {Field::D1, "D1", true, "0.65"},
    {Field::X2, "X2", true, "1"},
    {Field::D2, "D2", false, "0.91923"},
}};

inline constexpr std::size_t kFieldCount = kFields.size();

constexpr std::size_t indexOf(Field field) noexcept {
    return static_cast<std::size_t>(field);
}
constexpr const FieldInfo& infoOf(Field field) noexcept {
    return kFields[indexOf(field)];
}
constexpr std::string_view nameOf(Field field) noexcept {
    return infoOf(field).name;
}

static_assert(
    [] {
        for (std::size_t index = 0; index < kFields.size(); ++index) {
            if (indexOf(kFields[index].id) != index) return false;
        }
        return true;
    }(),
    "kFields lists the fields in the order of their ids");

// The field of a control name, or none.
constexpr std::optional<Field> fieldNamed(std::string_view name) noexcept {
    for (const FieldInfo& field : kFields) {
        if (field.name == name) return field.id;
    }
    return std::nullopt;
}

// Get and set a field's whole text. The commands set a field only as the last action of a step,
// and a later get returns the text that was set.
class FieldStore {
  public:
    virtual ~FieldStore() = default;
    // The view stays valid until the store is used again.
    virtual std::string_view text(Field field) const = 0;
    virtual void setText(Field field, std::string_view text) = 0;
};

// A store that holds the texts itself, starting from the initial texts.
class MemoryFieldStore final : public FieldStore {
  public:
    MemoryFieldStore();
    std::string_view text(Field field) const override { return texts_[indexOf(field)]; }
    void setText(Field field, std::string_view text) override { texts_[indexOf(field)] = text; }

  private:
    std::array<std::string, kFieldCount> texts_;
};

}  // namespace quenvar
