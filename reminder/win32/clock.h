// The minute clock's ties to the system: the time it reads and the test clock.
#pragma once

#include <windows.h>

#include <functional>

namespace reminder {

// The local date-time the clock reads: the system's, moved by the test clock's offset.
double clock_now();

// The test clock. A program started with the environment variable PLIMPRO_TEST_CLOCK
// (a whole number of minutes, may be 0 or negative) reads its clock that many minutes
// off the system's, and answers the registered window message test_clock_message_name
// posted to any of its windows: wParam 0 fires a clock tick at once; wParam 1 first sets
// the offset to lParam minutes. Tests thus put the program at a chosen time and run its
// minute ticks without waiting for them. Without the variable the message is not even
// registered and the clock is the system's.
constexpr const char* test_clock_variable = "PLIMPRO_TEST_CLOCK";
constexpr const char* test_clock_message_name = "PlimPro test clock";
// Reads the variable; when set, hooks the message loop so that the message runs tick.
void install_test_clock(std::function<void()> tick);

class TMainForm;

// Makes the announcement dialog, tied to and held by the main window (its DueEvForm),
// unless it is made already: the clock's scans make it when the first event is due.
void create_due_ev_form(TMainForm& main);

}  // namespace reminder
