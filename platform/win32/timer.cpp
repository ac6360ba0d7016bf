#include "platform/win32/timer.h"

#include <map>

#include "platform/win32/application.h"

namespace ui {

namespace {

UINT_PTR next_timer_id = 1;

std::map<UINT_PTR, timer*>& timers() {
  static std::map<UINT_PTR, timer*> m;
  return m;
}

}  // namespace

timer::timer(int interval_ms) : id_(next_timer_id++), interval_(interval_ms) {
  timers()[id_] = this;
}

timer::~timer() {
  if (running_) KillTimer(app().utility_window(), id_);
  timers().erase(id_);
}

void timer::update() {
  HWND w = app().utility_window();
  if (running_) KillTimer(w, id_);
  running_ =
      enabled_ && interval_ > 0 && SetTimer(w, id_, static_cast<UINT>(interval_), nullptr) != 0;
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

void timer::fire(UINT_PTR id) {
  auto it = timers().find(id);
  if (it == timers().end()) return;
  timer& t = *it->second;
  if (t.enabled_ && t.on_timer) t.on_timer(t);
}

}  // namespace ui
