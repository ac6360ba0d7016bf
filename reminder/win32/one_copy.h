// The program folder's one copy on Windows: the lock the running copy holds, and a second
// start's hand-over to it (reminder/core/one_copy.h).
#pragma once

#include <windows.h>

#include "platform/win32/handles.h"

namespace reminder {

class program_folder_lock {
 public:
  program_folder_lock() = default;
  program_folder_lock(const program_folder_lock&) = delete;
  program_folder_lock& operator=(const program_folder_lock&) = delete;
  // Lets go only after the files are written: the run's windows are gone by then.
  ~program_folder_lock();

  // Claims the folder of the program file for this run. False when another copy holds
  // it: that copy has shown its event list, or did not answer (which has been told);
  // this start ends then, without having touched a file.
  bool claim();
  // The message that a later start of the folder sends; the running copy's main window
  // answers it (TMainForm::answer_second_start).
  UINT message() const { return message_; }

 private:
  ui::kernel_handle mutex_;
  bool owned_ = false;
  UINT message_ = 0;
};

}  // namespace reminder
