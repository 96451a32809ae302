// What the page's "Design checks" panel shows, worked out in the core: the design that the last
// press of count or zero left, how that press ended, the parameters as the user typed them, and
// the checks of that design. The page hands texts in and shows the JSON texts that come out; it
// knows no check, parameter or verdict of its own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "quenvar/check_parameters.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/last_press.h"
#include "quenvar/number_text.h"

namespace quenvar::web {

class ChecksPanel {
  public:
    // Before any press: the form's initial texts, which no design computed.
    ChecksPanel();

    // The separator of the browser's language. Before any press the panel reads the sample
    // texts with it, as a press would; after one, it keeps the separator of that press, which
    // its texts were written in.
    void takeLocaleSeparator(char separator);

    // A press of a command on the page's fields, as they stand after it. Only count and zero
    // change the results that the checks read; count2 leaves the panel as it was.
    void takePress(Command command, const std::optional<CommandFailure>& failure,
                   const FieldStore& fields, char separator);

    // A parameter's text as typed; an empty text stands for the default.
    void setParameterText(Parameter parameter, std::string_view text);

    // The checks of the design with the parameters, and how its press ended (checks_panel.cpp
    // describes the members).
    std::string resultsJson() const;

  private:
    MemoryFieldStore texts_;
    char separator_ = kDefaultSeparator;  // of texts_, the parameters and the values shown
    LastPress lastPress_ = LastPress::initial();
    std::array<std::string, kParameterCount> parameterTexts_;
};

// The facts of the panel that never change: the meaning, unit, formula, source and verdict rule
// of each check, the meaning and unit of each parameter, and the notation of the formulas.
std::string checksTableJson();

}  // namespace quenvar::web
