#include "platform/win32/timer.h"

#include <map>

#include "platform/win32/application.h"

namespace ui {

namespace {

// The running timers by the system's identifiers. A thread's timers need no window: a
// window, even a message-only one, would be made at a round trip to the server at the
// first timer of a start.
std::map<UINT_PTR, timer*>& running() {
  static std::map<UINT_PTR, timer*> m;
  return m;
}

}  // namespace

timer::timer(int interval_ms) : interval_(interval_ms) {}

timer::~timer() { stop(); }

void timer::stop() {
  if (!system_id_) return;
  KillTimer(nullptr, system_id_);
  running().erase(system_id_);
  system_id_ = 0;
}

void timer::update() {
  stop();
  if (!enabled_ || interval_ <= 0) return;
  system_id_ = SetTimer(nullptr, 0, static_cast<UINT>(interval_), &timer::timer_proc);
  if (system_id_) running()[system_id_] = this;
}

void timer::set_enabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  update();
}

void timer::set_interval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  update();
}

// Called by DispatchMessage, from the system's frames: nothing may unwind through them.
void CALLBACK timer::timer_proc(HWND, UINT, UINT_PTR id, DWORD) {
  try {
    auto it = running().find(id);
    if (it == running().end()) return;
    timer& t = *it->second;
    if (t.enabled_ && t.on_timer) t.on_timer(t);
  } catch (...) {
    app().handle_exception();
  }
}

}  // namespace ui
