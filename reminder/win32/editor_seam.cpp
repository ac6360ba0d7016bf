// The event editor as the main window opens it.
#include "platform/win32/form.h"
#include "reminder/win32/main_form.h"

namespace reminder {

int event_kind = 0;
engine::t_event_data ev_data;

// Shows the editor modally (tag -1: new events of event_kind; else the index of the event
// to edit) and returns how it ended; on OK or "And Again" ev_data holds the record.
int TMainForm::open_editor(int) { return ui::mr_cancel; }

}  // namespace reminder
