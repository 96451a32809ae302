// What the form's commands take from the application object that runs the form: the decimal
// separator of the user's locale, and the box that shows a square root's domain error at the
// moment the calculation meets it.
#pragma once

#include "quenvar/commands.h"

namespace quenvar::ui {

class CommandHost {
  public:
    virtual CommandContext commandContext() = 0;

  protected:
    ~CommandHost() = default;
};

// The context of the running application when it is a host; else the separator of the default
// locale and domain errors on standard error.
CommandContext commandContext();

}  // namespace quenvar::ui
