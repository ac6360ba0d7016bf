// The program's commands and the three menus that run them: the tray menu, the event
// list's right-click menu, and the window menu of the taskbar button, which carries the
// tray menu's commands when the tray icon is not used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace reminder {

enum class menu_command {
  close,
  schedule_message,
  schedule_file,
  event_list,
  print_events,
  options,
  help,
  about,
  plimconv,
  conv162,
  conv202,
  edit_event,
  delete_event,
};

// Whether the command may run while a modal dialog or message box of the program is open.
// Those that open a window or change the events would start a second editor, options
// dialog or conversion over the first and share its working records; only Help, which
// hands the file to the outside viewer, may.
constexpr bool runs_under_modal(menu_command c) { return c == menu_command::help; }

// The tray menu, in its order.
struct tray_menu_row {
  menu_command cmd;
  const char* caption;
  bool is_default;        // shown bold
  bool needs_events;      // enabled only while the list holds events
  bool conversions_only;  // visible only with event_file_conversions
};
inline constexpr std::array<tray_menu_row, 11> tray_menu_rows{{
    {menu_command::close, "Close", false, false, false},
    {menu_command::schedule_message, "Schedule Message...", false, false, false},
    {menu_command::schedule_file, "Schedule File...", false, false, false},
    {menu_command::event_list, "List/Edit/Delete Events...", true, false, false},
    {menu_command::print_events, "Print Events...", false, true, false},
    {menu_command::options, "Options...", false, false, false},
    {menu_command::help, "Help...", false, false, false},
    {menu_command::about, "About...", false, false, false},
    {menu_command::plimconv, "Run Plimconv.exe", false, false, true},
    {menu_command::conv162, "Convert from V1.62", false, false, true},
    {menu_command::conv202, "Convert from V2.02", false, false, true},
}};

// The event list's right-click menu, in its order. Its shortcuts act while the list has
// the focus, without the menu opening.
struct rclick_menu_row {
  menu_command cmd;
  const char* caption;
  int key;  // virtual-key code
  bool ctrl;
  bool needs_events;
};
inline constexpr int vk_delete = 0x2E;
inline constexpr std::array<rclick_menu_row, 4> rclick_menu_rows{{
    {menu_command::schedule_message, "Schedule Message...", 'M', true, false},
    {menu_command::schedule_file, "Schedule File...", 'F', true, false},
    {menu_command::edit_event, "Edit Event...", 'E', true, true},
    {menu_command::delete_event, "Delete Event...", vk_delete, false, true},
}};

// The items appended to the taskbar button's window menu; identifier 0 is a separator.
struct window_menu_row {
  int id;
  const char* caption;
  menu_command cmd;
  bool conversions_only;
};
inline constexpr std::array<window_menu_row, 13> window_menu_rows{{
    {0, "", menu_command::close, false},
    {48, "Schedule &Message...", menu_command::schedule_message, false},
    {64, "Schedule &File...", menu_command::schedule_file, false},
    {0, "", menu_command::close, false},
    {128, "&Print Events...", menu_command::print_events, false},
    {144, "&Options...", menu_command::options, false},
    {0, "", menu_command::close, false},
    {256, "&Help...", menu_command::help, false},
    {272, "&About...", menu_command::about, false},
    {0, "", menu_command::close, true},
    {512, "Run Plimconv.exe", menu_command::plimconv, true},
    {528, "Convert from V1.62", menu_command::conv162, true},
    {544, "Convert from V2.02", menu_command::conv202, true},
}};

// The window menu keeps this many items of its own (Restore, a separator, Close) before
// the appended ones.
inline constexpr int window_menu_own_items = 3;

// What add_system_menu_items appends, in order: 9 items, or 13 with conversions.
std::vector<window_menu_row> window_menu_items(bool conversions);

// The command of a window-menu command identifier (its low four bits are the system's
// and ignored), or none.
std::optional<menu_command> window_menu_command(unsigned id);
// Identifiers from 48 to 544 are the program's: the application does not handle them
// further, whether or not one of them names a command.
bool window_menu_claims(unsigned id);

// A mouse message's position parameter: x in the low 16 bits, y in the high 16 bits.
constexpr std::uint32_t make_point_param(int x, int y) {
  return (static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
         (static_cast<std::uint32_t>(x) & 0xFFFFu);
}

}  // namespace reminder
