// The event editor as the main window opens it.
#include "reminder/win32/main_form.h"
#include "reminder/win32/sched_ev_form.h"

namespace reminder {

// Shows the editor modally (tag -1: a new event of state.event_kind; else the index of the
// event to edit) and returns how it ended; on OK or "And Again" state.ev_data holds the
// record.
int TMainForm::open_editor(int tag) {
  TSchedEvForm editor(*this);
  editor.tag = tag;
  return editor.show_modal();
}

}  // namespace reminder
