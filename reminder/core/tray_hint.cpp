#include "reminder/core/tray_hint.h"

#include "platform/portable/date_format.h"

namespace reminder {

std::string tray_hint_text(bool tray_date_hint, double now) {
  return tray_date_hint ? rt::format_date_time("ddd ddddd t", now) : program_title;
}

}  // namespace reminder
