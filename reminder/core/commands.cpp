#include "reminder/core/commands.h"

namespace reminder {

std::vector<window_menu_row> window_menu_items(bool conversions) {
  std::vector<window_menu_row> out;
  for (const window_menu_row& r : window_menu_rows)
    if (conversions || !r.conversions_only) out.push_back(r);
  return out;
}

std::optional<menu_command> window_menu_command(unsigned id) {
  const int masked = static_cast<int>(id & 0xFFF0u);
  for (const window_menu_row& r : window_menu_rows)
    if (r.id != 0 && r.id == masked) return r.cmd;
  return std::nullopt;
}

bool window_menu_claims(unsigned id) {
  const unsigned masked = id & 0xFFF0u;
  return masked >= 48 && masked <= 544;
}

}  // namespace reminder
