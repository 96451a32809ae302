// The start of the connection to the window system. When Qt cannot open the display, it gives up
// inside QApplication's constructor with a fatal message and aborts the process (status 134),
// after several lines of its own. The program says instead, in one line on standard error,
//   quenvar: cannot open display :99
// and ends with kCannotOpenWindowStatus, the status with which ./run.sh ends when it finds no
// display at all.
#pragma once

#include <string>
#include <string_view>

namespace quenvar::app {

inline constexpr int kCannotOpenWindowStatus = 1;

// The line for a display that cannot be opened, by the name that the DISPLAY variable gives
// (null when it is not set).
std::string cannotOpenDisplayLine(const char* displayName);

// Call right before and right after constructing the application object. In between, Qt's
// messages are held back: they go out as usual when the start succeeds; when it fails, a display
// that cannot be opened gets the one line above, and any other failure of the platform Qt's own
// explanation, both followed by the end of the process with kCannotOpenWindowStatus.
void beginWindowSystemStart();
void endWindowSystemStart();

}  // namespace quenvar::app
