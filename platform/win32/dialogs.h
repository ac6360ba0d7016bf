// Message dialogs and the common dialogs (open file, font, colour).
#pragma once

#include <string>

#include "platform/win32/form.h"
#include "platform/win32/graphics.h"

namespace ui {

enum class msg_type { warning, error, information, confirmation, custom };

// The sets of buttons a message dialog offers.
enum class msg_buttons { ok, ok_cancel, yes_no, yes_no_cancel, abort_retry_ignore, retry_cancel };

// Shows a message with the type's caption ("Warning", "Error", "Information",
// "Confirmation"; custom: the application's title) and icon, modally, with its top-left
// corner at (x, y) on the screen, or centred when x is negative. Returns the modal
// result of the button pressed (mr_yes, mr_no, mr_ok, ...).
int message_dlg(const std::string& text, msg_type type, msg_buttons buttons, int x = -1,
                int y = -1);
// A plain message under the application's title with an OK button.
void show_message(const std::string& text);

struct open_dialog {
  std::string title;
  std::string filter;  // "Wave files (*.wav)|*.wav|All files (*.*)|*.*"
  int filter_index = 1;
  std::string initial_dir;
  std::string default_ext;
  std::string file_name;  // in: proposed; out: chosen
  bool file_must_exist = true;
  // The dialog's read-only box is shown, ticked.
  bool read_only_checked = false;
  bool execute();
};

struct font_dialog {
  font value;
  // The sizes offered, in points; 0 leaves that end open.
  int min_points = 0;
  int max_points = 0;
  // After execute: the chosen size in points.
  int points = 0;
  bool execute();
};

struct color_dialog {
  color value = rt::black;  // the dialog opens with it and returns the choice in it
  bool full_open = false;   // the custom-colour part shown from the start
  bool any_color = false;   // every colour, not only the display's solid ones
  bool execute();
};

}  // namespace ui
