// The reminder program's entry: the units start in order, then the main window is made
// and the message loop runs until it closes.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "engine/event.h"
#include "engine/intl_settings.h"
#include "platform/win32/application.h"
#include "platform/win32/locale.h"
#include "platform/win32/profile.h"
#include "reminder/win32/main_form.h"
#include "reminder/win32/one_copy.h"

namespace {

// Told without taking memory from the heap, which may be what ran out.
void tell_start_up_failure(const std::exception& e) noexcept {
  char text[512];
  const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
  std::snprintf(text, sizeof text,
                "Plimora Pro could not start: %s. The event file and the settings were not "
                "changed.",
                memory ? "there is not enough memory for its events" : e.what());
  MessageBoxA(nullptr, text, "Plimora Pro", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything reads a file: a copy already running from this folder is handed the
  // start, and this one ends. Held until the files have been written at exit.
  reminder::program_folder_lock folder;
  reminder::program_state state;
  std::unique_ptr<reminder::TMainForm> main_form;
  // The message loop reports what its handlers throw; the start-up, the making of the
  // windows, the load and the first showing come before it. What they throw (memory that
  // ran out with a large list) ends the program with a word, and without writing any file.
  try {
    if (!folder.claim()) return 0;
    ui::load_locale_settings();
    engine::set_profile_reader(ui::read_win_ini_string);
    // The announcement and the editor start closed (the state's flags are false from the
    // start).
    engine::init_event_unit();
    engine::init_date_parsers();

    ui::app().set_title("Plimora Pro");
    ui::app().set_help_file("plimpro.hlp");
    state.copy_message = folder.message();
    main_form = std::make_unique<reminder::TMainForm>(state);
    ui::app().set_main_form(main_form.get());
    main_form->start_announcements();
    ui::app().run();
  } catch (const std::exception& e) {
    if (main_form) main_form->abandon_files();
    tell_start_up_failure(e);
    return 1;
  }
  return 0;
}
