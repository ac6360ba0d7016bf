// Timers: each fires its event every interval while it is enabled, from the message
// loop. A timer starts disabled.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

class timer {
 public:
  explicit timer(int interval_ms = 1000);
  timer(const timer&) = delete;
  timer& operator=(const timer&) = delete;
  ~timer();

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  int interval() const { return interval_; }
  // Setting the interval of a running timer starts its count again.
  void set_interval(int ms);

  int tag = 0;
  std::function<void(timer&)> on_timer;

 private:
  void update();
  void stop();
  static void CALLBACK timer_proc(HWND, UINT, UINT_PTR id, DWORD);
  UINT_PTR system_id_ = 0;  // the thread timer's while it runs
  int interval_;
  bool enabled_ = false;
};

}  // namespace ui
