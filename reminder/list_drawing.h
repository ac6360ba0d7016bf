// The engine's list-item drawing as the event list uses it: measure_only, wrap_margin,
// fixed_item_height and t_event::draw_list_itm.
#pragma once

#if __has_include("engine/list_item.h")
#include "engine/list_item.h"
#else
#include <cstdint>

namespace engine {
extern bool measure_only;
extern std::int32_t wrap_margin;
std::int32_t fixed_item_height(std::int32_t lines);
}  // namespace engine
#endif
