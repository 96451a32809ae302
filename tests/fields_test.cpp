#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "quenvar/commands.h"
#include "quenvar/fields.h"

namespace quenvar {
namespace {

TEST(Fields, TwentyFourNamedFieldsOfWhichThirteenAreEditable) {
    std::set<std::string_view> names;
    int editable = 0;
    for (const FieldInfo& field : kFields) {
        names.insert(field.name);
        editable += field.editable;
        EXPECT_EQ(findField(field.name), &field);
    }
    EXPECT_EQ(names.size(), kFields.size());
    EXPECT_EQ(editable, 13);
    EXPECT_EQ(findField("Foo"), nullptr);
    using namespace std::string_view_literals;
    for (const std::string_view other :
         {"acvmin"sv, ""sv, "ACVmim"sv, "Vo "sv, "D3"sv, "Ns2"sv, "efficiencyy"sv, "T\0"sv}) {
        EXPECT_EQ(findField(other), nullptr) << other;  // names are exact and case-sensitive
        EXPECT_EQ(fieldIndex(other), kFields.size());
    }
    EXPECT_EQ(fieldIndex("D2"), kFields.size() - 1);
}

TEST(Fields, MemoryStoreStartsFromTheInitialTexts) {
    const MemoryFieldStore fields;
    EXPECT_EQ(fields.text("n"), "7.540322580");
    EXPECT_EQ(fields.text("T"), "0.00001538461538461");
    EXPECT_EQ(fields.text("D2"), "0.91923");
    EXPECT_THROW(fields.text("nothing"), std::out_of_range);
}

TEST(ClearFields, SetsEveryFieldToZeroInOrder) {
    class RecordingStore : public FieldStore {
      public:
        std::string text(std::string_view name) const override { return inner.text(name); }
        void setText(std::string_view name, const std::string& text) override {
            order.emplace_back(name);
            inner.setText(name, text);
        }
        MemoryFieldStore inner;
        std::vector<std::string> order;
    } fields;
    fields.setText("Vo", "");
    fields.setText("Io", "not a number");
    fields.order.clear();

    clearFields(fields);

    ASSERT_EQ(fields.order.size(), kFields.size());
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(fields.order[i], kFields[i].name);
        EXPECT_EQ(fields.text(kFields[i].name), "0");
    }
}

TEST(ClearFields, ThenTheCommandsStopQuietly) {
    MemoryFieldStore fields;
    clearFields(fields);
    const auto strand = strandEquivalence(fields);
    ASSERT_TRUE(strand);
    EXPECT_EQ(strand->message, "Invalid floating point operation");
    EXPECT_EQ(fields.text("D2"), "0");
    const auto design = flybackDesign(fields);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->step, 3);
    for (const FieldInfo& field : kFields)
        EXPECT_EQ(fields.text(field.name), "0") << field.name;
}

TEST(ClearFields, FailingStorePassesItsErrorOnAfterTheEarlierFields) {
    class FailingStore : public FieldStore {
      public:
        std::string text(std::string_view name) const override { return inner.text(name); }
        void setText(std::string_view name, const std::string& text) override {
            if (name == "Pin") throw std::runtime_error("cannot set Pin");
            inner.setText(name, text);
        }
        MemoryFieldStore inner;
    } fields;
    EXPECT_THROW(clearFields(fields), std::runtime_error);
    EXPECT_EQ(fields.text("n"), "0");
    EXPECT_EQ(fields.text("T"), "0.00001538461538461");
}

}  // namespace
}  // namespace quenvar
