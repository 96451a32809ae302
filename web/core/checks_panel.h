// What the page's "Design checks" panel shows, worked out in the core from the page's design
// session: how the design that the checks read came to be, the parameters as the user typed
// them, and the checks. The page hands texts in and shows the JSON texts that come out; it knows
// no check, parameter or verdict of its own.
#pragma once

#include <string>

#include "quenvar/design_session.h"
#include "quenvar/language.h"

namespace quenvar::web {

// The checks of the session's design with its parameters, how that design came to be, and its
// switching period drawn (checks_panel.cpp describes the members).
std::string checksJson(const DesignSession& design, Language language);

// The facts of the panel that never change: the meaning, unit, formula, source and verdict rule
// of each check, the meaning and unit of each parameter, and the notation of the formulas.
std::string checksTableJson(Language language);

}  // namespace quenvar::web
