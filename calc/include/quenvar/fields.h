// The 24 edit fields of the window, addressed by control name, and the store that front ends hand
// to the commands.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quenvar {

struct FieldInfo {
    std::string_view name;         // control name
    bool editable;                 // read-only fields are set by the commands only
    std::string_view initialText;  // what the window shows at start
};

// In clearing order: ten given conditions, ten design results, the strand-equivalence fields.
inline constexpr std::array<FieldInfo, 24> kFields{{
    {"ACVmin", true, "85"},
    {"ACVmax", true, "265"},
    {"Vo", true, "12"},
    {"Io", true, "5"},
    {"efficiency", true, "0.86"},
    {"f", true, "65"},
    {"Vf", true, "0.4"},
    {"Dmax", true, "0.5"},
    {"Bm", true, "0.2"},
    {"Ae", true, "1.19"},
    {"DCVmin", false, "93.5"},
    {"DCVmax", false, "371"},
    {"n", false, "7.540322580"},
    {"Pin", false, "70.58829"},
    {"T", false, "0.00001538461538461"},
    {"Np", false, "371.59455128"},
    {"Dp", false, "0.4909178"},
    {"Ns", false, "49.280988"},
    {"Ds", false, "1.263378"},
    {"Lp", false, "1.19"},
    {"X1", true, "2"},
    {"D1", true, "0.65"},
    {"X2", true, "1"},
    {"D2", false, "0.91923"},
}};

// Place of a field in kFields, or kFields.size() when no field has that name.
constexpr std::size_t fieldIndex(std::string_view name) noexcept {
    std::size_t index = 0;
    while (index < kFields.size() && kFields[index].name != name)
        ++index;
    return index;
}

// The field of that name, or nullptr. Faster than fieldIndex: the commands look fields up by
// name some thirty times a press.
const FieldInfo* findField(std::string_view name) noexcept;

// Get and set a field's whole text by control name. The commands set a field only as the last
// action of a step, and a later get returns the text that was set.
class FieldStore {
  public:
    virtual ~FieldStore() = default;
    virtual std::string text(std::string_view name) const = 0;
    virtual void setText(std::string_view name, const std::string& text) = 0;
};

// A store that holds the texts itself, starting from the initial texts.
class MemoryFieldStore final : public FieldStore {
  public:
    MemoryFieldStore();
    std::string text(std::string_view name) const override;
    void setText(std::string_view name, const std::string& text) override;

    // By place in kFields, for front ends that walk the fields in order.
    const std::string& textAt(std::size_t index) const { return texts_[index]; }
    void setTextAt(std::size_t index, std::string_view text) { texts_[index] = text; }

  private:
    std::array<std::string, kFields.size()> texts_;
};

}  // namespace quenvar
