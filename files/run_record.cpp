#include "run_record.h"

#include "escaped_text.h"
#include "quenvar/square_root.h"

namespace quenvar::files {

namespace {

// The fields as a command sees them, noting the command (or step of count) that sets each.
class RecordingStore final : public FieldStore {
  public:
    RecordingStore(FieldStore& fields, Command command, std::array<std::string, kFieldCount>& setBy)
        : fields_(fields), command_(command), setBy_(setBy) {}

    std::string_view text(Field field) const override { return fields_.text(field); }
    void setText(Field field, std::string_view text) override {
        fields_.setText(field, text);
        setBy_[indexOf(field)] = setterName(command_, field);
    }

  private:
    FieldStore& fields_;
    Command command_;
    std::array<std::string, kFieldCount>& setBy_;
};

// The context's sink, noting each domain error and the result that it belongs to.
class RecordingSink final : public DomainErrorSink {
  public:
    RecordingSink(DomainErrorSink& sink, std::vector<ReportContent::DomainError>& errors)
        : sink_(sink), errors_(errors) {}

    void domainError(std::string_view message, Field result) override {
        sink_.domainError(message, result);
        errors_.push_back({escapeText(message), std::string(nameOf(result))});
    }

  private:
    DomainErrorSink& sink_;
    std::vector<ReportContent::DomainError>& errors_;
};

// How many design steps have results that a check may read, after a command: count's own, or
// none after zero; the strand equivalence leaves them as they were.
int computedStepsAfter(Command command, const std::optional<CommandFailure>& failure, int before) {
    switch (command) {
        case Command::count:
            return failure ? failure->step - 1 : static_cast<int>(kDesignStepCount);
        case Command::zero:
            return 0;
        case Command::count2:
            break;
    }
    return before;
}

}  // namespace

void RunRecord::give(Field field) {
    setBy_[indexOf(field)].clear();
}

void RunRecord::giveDesign(const DesignParse& design) {
    for (const DesignText& text : design.texts)
        give(text.field);
    if (design.texts.size() == kFields.size()) computedSteps_ = static_cast<int>(kDesignStepCount);
}

std::optional<CommandFailure> RunRecord::run(Command command, FieldStore& fields,
                                             const CommandContext& context) {
    commands_.emplace_back(nameOf(command));
    RecordingStore store(fields, command, setBy_);
    RecordingSink sink(context.domainErrors, domainErrors_);
    std::optional<CommandFailure> failure = runCommand(command, store, {sink, context.separator});
    if (failure)
        failures_.push_back(describeFailure(nameOf(command), *failure, fields, context.separator));
    computedSteps_ = computedStepsAfter(command, failure, computedSteps_);
    return failure;
}

ReportContent RunRecord::reportContent(const FieldStore& fields, char separator,
                                       const ParameterTexts& parameters,
                                       const HeaderTexts& header) const {
    ReportContent content;
    for (const FieldInfo& field : kFields)
        content.texts[indexOf(field.id)] = escapeText(fields.text(field.id));
    content.setBy = setBy_;
    content.separator = separator;
    content.version = programVersion();
    content.time = reportTime();
    content.commands = commands_;
    content.failures = failures_;
    content.domainErrors = domainErrors_;
    content.checks = ReportContent::Checks{computedSteps_, parameters};
    content.header = header;
    return content;
}

}  // namespace quenvar::files
