// What a run of commands over a design did beside setting texts, as its report shows it: the
// command that set each field, the commands run, where they stopped and which square roots met a
// negative number, and how many design steps computed the results that the checks may read. The
// command line keeps one for its arguments, the window one for the presses of its buttons and the
// designs it reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design_file.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "report.h"
#include "report_header.h"

namespace quenvar::files {

class RunRecord {
  public:
    // A text that the user or a design file gave: no command set it.
    void give(Field field);

    // A design file's texts, given: a file with all 24 fields holds results as a design computed
    // them.
    void giveDesign(const DesignParse& design);

    // Runs a command over the fields, as runCommand does, and records which fields it set, its
    // failure (described as describeFailure does) and the domain errors that it met, which also go
    // on to the context's sink as they come. Returns the failure.
    std::optional<CommandFailure> run(Command command, FieldStore& fields,
                                      const CommandContext& context);

    // The failures so far, as describeFailure gives them, in order.
    const std::vector<std::string>& failures() const { return failures_; }
    int computedSteps() const { return computedSteps_; }

    // What the report of the fields after the run shows; the parameters and header as given.
    // Throws ReportError when the report's time cannot be taken (reportTime).
    ReportContent reportContent(const FieldStore& fields, char separator,
                                const ParameterTexts& parameters, const HeaderTexts& header) const;

  private:
    std::array<std::string, kFieldCount> setBy_;
    std::vector<std::string> commands_;
    std::vector<std::string> failures_;
    std::vector<ReportContent::DomainError> domainErrors_;
    int computedSteps_ = 0;  // the initial texts are samples, computed from nothing shown
};

}  // namespace quenvar::files
