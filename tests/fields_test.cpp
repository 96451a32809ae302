#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "test_support.h"

namespace quenvar {
namespace {

TEST(Fields, TwentyFourNamedFieldsOfWhichThirteenAreEditable) {
    std::set<std::string_view> names;
    int editable = 0;
    for (const FieldInfo& field : kFields) {
        names.insert(field.name);
        editable += field.editable;
        EXPECT_EQ(fieldNamed(field.name), field.id);
        EXPECT_EQ(nameOf(field.id), field.name);
    }
    EXPECT_EQ(names.size(), kFields.size());
    EXPECT_EQ(editable, 13);
    using namespace std::string_view_literals;
    for (const std::string_view other : {"Foo"sv, "acvmin"sv, ""sv, "ACVmim"sv, "Vo "sv, "D3"sv,
                                         "Ns2"sv, "efficiencyy"sv, "T\0"sv}) {
        EXPECT_EQ(fieldNamed(other), std::nullopt) << other;  // exact and case-sensitive
    }
    static_assert(fieldNamed("D2") == Field::D2 && indexOf(Field::D2) == kFields.size() - 1);
}

TEST(Fields, DesignStepsSetTheResultsInFieldOrder) {
    // The batch leaves a result's cell empty by the step that sets it, so the table and
    // designStepOf must agree, and the results lie side by side after the given conditions.
    for (std::size_t step = 0; step < kDesignResults.size(); ++step) {
        const Field result = kDesignResults[step];
        EXPECT_FALSE(infoOf(result).editable) << nameOf(result);
        EXPECT_EQ(designStepOf(result), static_cast<int>(step + 1)) << nameOf(result);
        EXPECT_EQ(indexOf(result), indexOf(Field::DCVmin) + step) << nameOf(result);
    }
    EXPECT_EQ(designStepOf(Field::Vo), 0);
    EXPECT_EQ(designStepOf(kStrandResult), 0);
    EXPECT_FALSE(infoOf(kStrandResult).editable);
}

TEST(Fields, MemoryStoreStartsFromTheInitialTexts) {
    const MemoryFieldStore fields;
    EXPECT_EQ(fields.text(Field::n), "7.540322580");
    EXPECT_EQ(fields.text(Field::T), "0.00001538461538461");
    EXPECT_EQ(fields.text(Field::D2), "0.91923");
}

TEST(ClearFields, SetsEveryFieldToZeroInOrder) {
    class RecordingStore : public FieldStore {
      public:
        std::string_view text(Field field) const override { return inner.text(field); }
        void setText(Field field, std::string_view text) override {
            order.push_back(field);
            inner.setText(field, text);
        }
        MemoryFieldStore inner;
        std::vector<Field> order;
    } fields;
    fields.setText(Field::Vo, "");
    fields.setText(Field::Io, "not a number");
    fields.order.clear();

    clearFields(fields);

    ASSERT_EQ(fields.order.size(), kFields.size());
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(fields.order[i], kFields[i].id);
        EXPECT_EQ(fields.text(kFields[i].id), "0");
    }
}

TEST(ClearFields, ThenTheCommandsStopQuietly) {
    testing::DomainErrorLog domainErrors;
    MemoryFieldStore fields;
    clearFields(fields);
    const auto strand = strandEquivalence(fields, {domainErrors});
    ASSERT_TRUE(strand);
    EXPECT_EQ(strand->message, "Invalid floating point operation");
    EXPECT_EQ(fields.text(Field::D2), "0");
    const auto design = flybackDesign(fields, {domainErrors});
    ASSERT_TRUE(design);
    EXPECT_EQ(design->step, 3);
    for (const FieldInfo& field : kFields)
        EXPECT_EQ(fields.text(field.id), "0") << field.name;
    EXPECT_EQ(domainErrors.count(), 0);
}

TEST(ClearFields, FailingStorePassesItsErrorOnAfterTheEarlierFields) {
    class FailingStore : public FieldStore {
      public:
        std::string_view text(Field field) const override { return inner.text(field); }
        void setText(Field field, std::string_view text) override {
            if (field == Field::Pin) throw std::runtime_error("cannot set Pin");
            inner.setText(field, text);
        }
        MemoryFieldStore inner;
    } fields;
    EXPECT_THROW(clearFields(fields), std::runtime_error);
    EXPECT_EQ(fields.text(Field::n), "0");
    EXPECT_EQ(fields.text(Field::T), "0.00001538461538461");
}

}  // namespace
}  // namespace quenvar
