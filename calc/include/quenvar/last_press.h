// How the last press of count or zero left the results that the design checks read, and the
// line that says so beside the checks, in the web page's panel and in the window's checks window
// alike: complete, stopped at a step with its message and the results that still show texts from
// before, or cleared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quenvar/commands.h"
#include "quenvar/fields.h"

namespace quenvar {

// "count stopped at step 3 (n): Vf: '' is not a valid floating point value", as the command
// line says it, with the likely cause when a text was written with the other separator. The text
// is shown as it is: no escapes for a terminal, and no command-line option to suggest.
std::string stoppedText(std::string_view command, const CommandFailure& failure,
                        const FieldStore& fields, char separator);

struct LastPress {
    enum class Outcome : std::uint8_t { initial, complete, stopped, cleared };

    Outcome outcome = Outcome::initial;
    // How many design steps computed the results shown (ChecksContext::computedSteps).
    int computedSteps = 0;
    std::string status;  // how the press ended, a sentence for people

    // Before any press: the form's initial texts, which no design computed.
    static LastPress initial();
};

// The outcome's name, as the page's script knows it: "initial", "complete", "stopped", "cleared".
std::string_view nameOf(LastPress::Outcome outcome) noexcept;

// A press of a command on the fields, as they stand after it. Only count and zero change the
// results that the checks read: none for count2, which leaves the last press as it was.
std::optional<LastPress> lastPressAfter(Command command,
                                        const std::optional<CommandFailure>& failure,
                                        const FieldStore& fields, char separator);

}  // namespace quenvar
