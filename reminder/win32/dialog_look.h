// The look the program's dialogs share: the class layer's dialog frame, centred on the
// screen, silver, in 12-pixel Arial.
#pragma once

#include "platform/win32/layout.h"

namespace reminder {

constexpr ui::form_look dialog_look{
    .background = rt::silver, .font_name = "Arial", .font_height = 12};

}  // namespace reminder
