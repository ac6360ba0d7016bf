#include "reminder/win32/sched_ev_form.h"

#include <algorithm>

#include "engine/event.h"
#include "engine/ini_data.h"
#include "engine/parser_clock.h"
#include "platform/portable/datetime.h"
#include "platform/portable/files.h"
#include "platform/win32/dialogs.h"
#include "reminder/core/announcement.h"
#include "reminder/core/event_list.h"
#include "reminder/core/overlap.h"
#include "reminder/win32/clock.h"
#include "reminder/win32/dialog_look.h"
#include "reminder/win32/main_form.h"

namespace reminder {

namespace {

constexpr int page_width = 416;
constexpr int margin = 8;
constexpr int edit_height = 21;
constexpr int button_size = 64;

using control_list = std::initializer_list<ui::control*>;

// The notebook is tall enough for the summary's longest lines below the seven fields.
constexpr int notebook_height = 268;
constexpr int button_top = notebook_height + 28;
constexpr int button_gap = (440 - 3 * button_size) / 4;

// The scheduling page: one label and edit per field, in tab order.
struct scheduling_row {
  editor_field field;
  const char* hint;
};
constexpr scheduling_row scheduling_rows[] = {
    {editor_field::date, "Day when event is to first appear"},
    {editor_field::time, "Time when event is to appear"},
    {editor_field::recurr, "How long between appearances of event"},
    {editor_field::until, "Event will not appear again after this day"},
    {editor_field::warning, "Time between first warning and when event ocurrs"},
    {editor_field::rewarn, "Time between warnings, before event occurs"},
    {editor_field::reserved, "Examples:2 weeks for a holiday, 2 hrs for a meetiing etc."},
};
constexpr int row_top = 8, row_step = 25, label_width = 112;

constexpr const char* browse_filter =
    "All Files (*.*)|*.*|Program files (*.exe)|*.exe|Batch Files (*.bat)|*.bat|Word Documents "
    "(*.doc)|*.doc|Text Files (*.txt)|*.txt";

// To hide a control is to disable it and make it invisible; to show it, the reverse.
void show_control(ui::control& c, bool on) {
  c.set_enabled(on);
  c.set_visible(on);
}

// The folder part of a path: everything up to its last colon or backslash.
std::string folder_part(const std::string& path) {
  const std::size_t cut = path.find_last_of(":\\");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

bool path_exists(const std::string& path) { return rt::file_exists(path); }

}  // namespace

TSchedEvForm::TSchedEvForm(TMainForm& owner)
    : form("TSchedEvForm"),
      editor(rt::date_of(engine::parser_now())),
      TextPage(TabbedNotebook1.add_page("Messa&ge")),
      SchedulingPage(TabbedNotebook1.add_page("Sc&heduling")),
      SoundPage(TabbedNotebook1.add_page("Soun&d")),
      ExceptionsPage(TabbedNotebook1.add_page("E&xceptions")),
      owner_(owner),
      state_(owner.state) {
  build_components();
  FormCreate();
}

void TSchedEvForm::build_components() {
  ui::set_up_form(*this, dialog_look);
  set_key_preview(true);

  // Labels of a fixed size keep it when their text changes.
  for (ui::label* l : {&StartUpDirTextLabel, &ConfirmTextLabel, &SoundVLabel}) {
    l->set_auto_size(false);
    l->set_word_wrap(l != &StartUpDirTextLabel);
  }
  ConfirmTextLabel.set_alignment(ui::alignment::center);
  SoundVLabel.set_alignment(ui::alignment::center);
  const int inner = page_width - 2 * margin;
  // And Again is as wide as its caption needs, centred on its place.
  const int again_width = std::max(button_size, AgainBitBtn.least_width());
  const struct {
    ui::place where;
    const char* hint;
  } places[] = {
      {{&MainGroupBox, 0, 0, 440, notebook_height + 22}, ""},
      {{&TabbedNotebook1, 8, 14, 424, notebook_height},
       "You can use <Page Up> and <Page Down> to change pages"},
      // Page 0; the memo's place depends on the kind of event.
      {{&FileNameButton, margin, 8, 130, 25}, "Choose any available file to run"},
      {{&StartUpDirButton, 146, 8, 170, 25}, "Make any directory the startup directory"},
      {{&ConfirmCheckBox, 330, 12, 76, 18}, "If checked, you can put off or skip the run"},
      {{&StartUpDirLabel, margin, notebook_height - 62, 100, 16}, ""},
      {{&StartUpDirTextLabel, 112, notebook_height - 62, 296, 16},
       "This is where any file input/output will occur, when file starts up"},
      // Page 1 below its rows.
      {{&ConfirmTextLabel, margin, row_top + 7 * row_step + 4, inner, 30}, ""},
      // Page 2.
      {{&NoSoundRadioButton, margin, 10, 110, 18}, ""},
      {{&SysBeepRadioButton, 140, 10, 120, 18}, ""},
      {{&SoundPathRadioButton, 280, 10, 128, 18}, ""},
      {{&SoundPathLabel, margin, 47, 66, 16}, ""},
      {{&SoundPathEdit, 76, 44, 226, edit_height}, "Play this sound to announce event"},
      {{&SoundPathButton, 308, 42, 100, 25}, "Choose any available .wav file"},
      {{&CountLabel, margin, 85, 66, 16}, ""},
      {{&SoundCountEdit, 76, 82, 50, edit_height}, "Number of times to play sound"},
      {{&SpacingLabel, 150, 85, 120, 16}, ""},
      {{&SoundSpacingEdit, 274, 82, 70, edit_height}, "Length of silence between sounds"},
      {{&SoundVLabel, margin, 122, inner, 32}, ""},
      // Page 3.
      {{&ExamplesLabel, margin, 8, inner, 16}, ""},
      {{&ExceptionsMemo, margin, 28, inner, notebook_height - 76}, ""},
      {{&OKBitBtn, button_gap, button_top, button_size, button_size}, ""},
      {{&CancelBitBtn, 2 * button_gap + button_size, button_top, button_size, button_size}, ""},
      {{&AgainBitBtn, 3 * button_gap + 2 * button_size + (button_size - again_width) / 2,
        button_top, again_width, button_size},
       ""},
  };
  for (const auto& pl : places) {
    pl.where.apply();
    if (*pl.hint) pl.where.target->set_hint(pl.hint);
  }
  // The summary takes the rest of its page.
  ConfirmTextLabel.set_height(SchedulingPage.client_height() - ConfirmTextLabel.top() - 2);

  for (int i = 0; i < static_cast<int>(std::size(scheduling_rows)); ++i) {
    const scheduling_row& r = scheduling_rows[i];
    ui::edit& e = scheduling_edit(r.field);
    const int y = row_top + i * row_step;
    // The label sits before its edit in the window order (members are declared so).
    ui::control& l = *SchedulingPage.controls()[2 * i];
    l.set_bounds(margin, y + 3, label_width, 16);
    e.set_bounds(margin + label_width, y, page_width - 2 * margin - label_width, edit_height);
    e.set_hint(r.hint);
    e.on_change = [this, f = r.field, &e](ui::control&) { scheduling_changed(f, e); };
  }
  ui::set_up_ok_cancel(*this, OKBitBtn, CancelBitBtn);
  AgainBitBtn.set_modal_result(ui::mr_ok);

  // Events.
  const auto enter = [this](ui::control& c) { enter_colored(c); };
  const auto exit = [this](ui::control& c) { exit_colored(c); };
  for (ui::control* c :
       control_list{&DateEdit, &TimeEdit, &RecurrEdit, &UntilEdit, &WarningEdit, &WarningRecurrEdit,
                    &ReservedEdit, &SoundPathEdit, &SoundCountEdit, &SoundSpacingEdit, &TextMemo,
                    &ExceptionsMemo, &ConfirmCheckBox}) {
    c->on_enter = enter;
    c->on_exit = exit;
  }
  TextMemo.on_change = [this](ui::control&) { TextMemoChange(); };
  TextMemo.on_exit = [this](ui::control&) { TextMemoExit(); };
  ExceptionsMemo.on_exit = [this](ui::control&) { ExceptionsMemoExit(); };
  FileNameButton.on_click = [this](ui::control&) { FileNameButtonClick(); };
  FileNameButton.on_exit = [this](ui::control&) { TextMemoExit(); };
  StartUpDirButton.on_click = [this](ui::control&) { StartUpDirButtonClick(); };
  ConfirmCheckBox.on_click = [this](ui::control&) { ConfirmCheckBoxClick(); };
  NoSoundRadioButton.on_click = [this](ui::control&) { NoSoundRadioButtonClick(); };
  SysBeepRadioButton.on_click = [this](ui::control&) { SysBeepRadioButtonClick(); };
  SoundPathRadioButton.on_click = [this](ui::control&) { SoundPathRadioButtonClick(); };
  SoundPathEdit.on_change = [this](ui::control&) { SoundPathEditChange(); };
  SoundPathButton.on_click = [this](ui::control&) { SoundPathButtonClick(); };
  SoundCountEdit.on_change = [this](ui::control&) { SoundCountEditChange(); };
  SoundSpacingEdit.on_change = [this](ui::control&) { SoundSpacingEditChange(); };
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  CancelBitBtn.on_click = [this](ui::control&) { CancelBitBtnClick(); };
  AgainBitBtn.on_click = [this](ui::control&) { AgainBitBtnClick(); };
  TabbedNotebook1.on_change = [this](ui::tab_control&, int index) { TabbedNotebook1Change(index); };
  Timer1.on_timer = [this](ui::timer&) { Timer1Timer(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close_query = [this](ui::form&, bool& can_close) { FormCloseQuery(can_close); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  on_key_down = [this](ui::control&, int& key, ui::shift_state shift) { FormKeyDown(key, shift); };
}

ui::edit& TSchedEvForm::scheduling_edit(editor_field f) {
  switch (f) {
    case editor_field::date: return DateEdit;
    case editor_field::time: return TimeEdit;
    case editor_field::recurr: return RecurrEdit;
    case editor_field::until: return UntilEdit;
    case editor_field::warning: return WarningEdit;
    case editor_field::rewarn: return WarningRecurrEdit;
    default: return ReservedEdit;
  }
}

ui::control* TSchedEvForm::field_control(editor_field f) {
  switch (f) {
    case editor_field::text: return &TextMemo;
    case editor_field::sound_path: return &SoundPathEdit;
    case editor_field::sound_count: return &SoundCountEdit;
    case editor_field::sound_spacing: return &SoundSpacingEdit;
    case editor_field::exceptions: return &ExceptionsMemo;
    default: return &scheduling_edit(f);
  }
}

void TSchedEvForm::FormCreate() {
  set_client_size(MainGroupBox.width(), OKBitBtn.top() + OKBitBtn.height() + 4);
  last_page = -1;
  state_.editor_open = true;
}

void TSchedEvForm::FormShow() {
  state_.editor_cancelled = false;
  state_.editor_open = true;

  const bool file = state_.event_kind == engine::event_kind::file;
  TabbedNotebook1.set_page_caption(0, file ? "File (full &pathname)" : "Messa&ge");
  for (ui::control* c : control_list{&FileNameButton, &StartUpDirButton, &ConfirmCheckBox}) {
    c->set_enabled(file);
  }
  const int memo_left = margin, memo_width = page_width - 2 * margin;
  if (file) {
    const int top = FileNameButton.top() + FileNameButton.height() + 4;
    TextMemo.set_bounds(memo_left, top, memo_width, StartUpDirLabel.top() - 4 - top);
  } else {
    // A message covers the file controls and the folder labels.
    const int top = FileNameButton.top();
    TextMemo.set_bounds(memo_left, top, memo_width,
                        StartUpDirLabel.top() + StartUpDirLabel.height() - top);
    TextMemo.bring_to_front();
  }

  is_new_event = tag < 0;
  show_control(AgainBitBtn, is_new_event);
  if (is_new_event) {
    init_new_event();
  } else {
    load_event_for_edit();
  }
  UntilEdit.set_enabled(!RecurrEdit.text().empty());
  UntilLabel.set_enabled(UntilEdit.enabled());
  WarningRecurrEdit.set_enabled(!WarningEdit.text().empty());
  WarningRecurrLabel.set_enabled(WarningRecurrEdit.enabled());

  TabbedNotebook1.set_page_index(0);
  set_active_control(&TextMemo);
  set_show_hint(engine::ini_data.display_hints);

  if (!state_.list_window_open && !tray_menu_) tray_menu_.emplace(owner_);
}

void TSchedEvForm::fill_fields(const editor_texts& t) {
  filling_ = true;
  TextMemo.set_text(t.text);
  StartUpDirTextLabel.set_text(t.startup_dir);
  ConfirmCheckBox.set_checked(t.confirm);
  const std::pair<ui::edit*, const std::string*> fields[] = {
      {&DateEdit, &t.date},         {&TimeEdit, &t.time},
      {&RecurrEdit, &t.recurr},     {&UntilEdit, &t.until},
      {&WarningEdit, &t.warning},   {&WarningRecurrEdit, &t.rewarn},
      {&ReservedEdit, &t.reserved}, {&ExceptionsMemo, &t.exceptions},
  };
  for (const auto& [e, text] : fields) e->set_text(*text);
  filling_ = false;
  show_sound_settings();
  update_schedule_summary();
}

void TSchedEvForm::init_new_event() {
  set_caption("Schedule Event");
  fill_fields(editor.init_new_event(state_.event_kind, engine::ini_data));
}

void TSchedEvForm::load_event_for_edit() {
  set_caption("Edit Event");
  fill_fields(editor.load_event_for_edit(owner_.events.store().at(tag).data));
}

void TSchedEvForm::update_schedule_summary() { ConfirmTextLabel.set_text(editor.summary_line()); }

void TSchedEvForm::scheduling_changed(editor_field f, ui::edit& e) {
  if (filling_) return;
  editor.field_changed(f, e.text());
  if (f == editor_field::recurr) {
    UntilEdit.set_enabled(editor.until_enabled());
    UntilLabel.set_enabled(editor.until_enabled());
  } else if (f == editor_field::warning) {
    WarningRecurrEdit.set_enabled(editor.rewarn_enabled());
    WarningRecurrLabel.set_enabled(editor.rewarn_enabled());
  }
  update_schedule_summary();
}

// ---- The Sound page ----

void TSchedEvForm::show_sound_settings() {
  filling_ = true;
  const engine::t_event_data& d = editor.edit_ev_data;
  NoSoundRadioButton.set_checked(d.sound_type == engine::sound_none);
  SysBeepRadioButton.set_checked(d.sound_type == engine::sound_beeps);
  const bool wave = owner_.wave_device_ok();
  SoundPathRadioButton.set_enabled(wave);
  SoundPathRadioButton.set_checked(wave && d.sound_type == engine::sound_wave_file);
  SoundPathEdit.set_text(d.sound_path);
  SoundCountEdit.set_text(sound_number_text(d.sound_count));
  SoundSpacingEdit.set_text(sound_number_text(d.sound_spacing));
  filling_ = false;
  apply_sound_controls();
}

void TSchedEvForm::apply_sound_controls() {
  const sound_controls shown = sound_controls_for(editor.edit_ev_data.sound_type);
  for (ui::control* c : control_list{&SoundPathLabel, &SoundPathEdit, &SoundPathButton}) {
    show_control(*c, shown.file);
  }
  for (ui::control* c :
       control_list{&CountLabel, &SoundCountEdit, &SpacingLabel, &SoundSpacingEdit, &SoundVLabel}) {
    show_control(*c, shown.count);
  }
  update_sound_text();
}

void TSchedEvForm::update_sound_text() {
  SoundVLabel.set_text(editor.sound.update_sound_text(editor.edit_ev_data));
  if (SoundCountEdit.visible())
    SoundSpacingEdit.set_enabled(sound_page::spacing_enabled(editor.edit_ev_data));
}

void TSchedEvForm::NoSoundRadioButtonClick() {
  if (filling_ || !NoSoundRadioButton.checked()) return;
  editor.sound.select_type(editor.edit_ev_data, engine::sound_none);
  apply_sound_controls();
}

void TSchedEvForm::SysBeepRadioButtonClick() {
  if (filling_ || !SysBeepRadioButton.checked()) return;
  editor.sound.select_type(editor.edit_ev_data, engine::sound_beeps);
  apply_sound_controls();
}

void TSchedEvForm::SoundPathRadioButtonClick() {
  if (filling_ || !SoundPathRadioButton.checked()) return;
  editor.sound.select_type(editor.edit_ev_data, engine::sound_wave_file);
  apply_sound_controls();
}

void TSchedEvForm::SoundPathEditChange() {
  if (filling_) return;
  editor.sound.path_changed(editor.edit_ev_data, SoundPathEdit.text(), path_exists);
  update_sound_text();
}

void TSchedEvForm::SoundPathButtonClick() {
  ui::open_dialog d;
  d.filter = "Sound Files (*.wav)|*.wav";
  d.file_name = SoundPathEdit.text();
  if (!d.execute()) return;
  SoundPathEdit.set_text(d.file_name);
}

void TSchedEvForm::SoundCountEditChange() {
  if (filling_) return;
  editor.sound.count_changed(editor.edit_ev_data, SoundCountEdit.text());
  update_sound_text();
}

void TSchedEvForm::SoundSpacingEditChange() {
  if (filling_) return;
  editor.sound.spacing_changed(editor.edit_ev_data, SoundSpacingEdit.text());
  update_sound_text();
}

// ---- The event text ----

void TSchedEvForm::TextMemoChange() {
  if (filling_) return;
  const text_change c = editor.text_changed(TextMemo.text(), state_.event_kind, path_exists);
  if (c.startup_dir_changed) StartUpDirTextLabel.set_text(editor.edit_ev_data.startup_dir);
  if (c.warn_full_path) {
    ui::message_dlg(full_path_warning, ui::msg_type::warning, ui::msg_buttons::ok, state_.msg_x,
                    state_.msg_y);
  }
}

void TSchedEvForm::TextMemoExit() {
  exit_colored(TextMemo);
  editor.text_left(TextMemo.text());
}

void TSchedEvForm::FileNameButtonClick() {
  ui::open_dialog d;
  d.title = "Browse Files";
  d.filter = browse_filter;
  d.filter_index = 2;
  d.default_ext = "exe";
  d.read_only_checked = true;
  d.file_must_exist = true;
  if (!d.execute()) return;
  TextMemo.set_text(d.file_name);
  editor.startup_dir_chosen(folder_part(d.file_name));
  StartUpDirTextLabel.set_text(editor.edit_ev_data.startup_dir);
}

void TSchedEvForm::StartUpDirButtonClick() {
  if (const std::optional<std::string> dir = choose_startup_folder(state_)) {
    editor.startup_dir_chosen(*dir);
    StartUpDirTextLabel.set_text(editor.edit_ev_data.startup_dir);
  }
}

void TSchedEvForm::ConfirmCheckBoxClick() {
  if (filling_) return;
  editor.confirm_clicked(ConfirmCheckBox.checked());
}

void TSchedEvForm::ExceptionsMemoExit() {
  exit_colored(ExceptionsMemo);
  const std::string text = editor.exceptions_left(ExceptionsMemo.text());
  filling_ = true;
  ExceptionsMemo.set_text(text);
  filling_ = false;
}

// ---- Buttons, keys and pages ----

void TSchedEvForm::confirm_entries() {
  play_effect(effect_path(state_, engine::effect_ok));
  const sched_ev_editor::confirm_result r =
      editor.confirm(TextMemo.text(), ExceptionsMemo.text(), engine::ini_data);
  filling_ = true;
  ExceptionsMemo.set_text(r.exceptions_memo);
  filling_ = false;
  validation_code = r.code;
  if (validation_code == 0) state_.ev_data = editor.edit_ev_data;
}

void TSchedEvForm::OKBitBtnClick() { confirm_entries(); }

void TSchedEvForm::AgainBitBtnClick() {
  confirm_entries();
  set_modal_result(mr_and_again);
}

void TSchedEvForm::CancelBitBtnClick() {
  play_effect(effect_path(state_, engine::effect_cancel));
  validation_code = 0;
  state_.editor_cancelled = true;
}

void TSchedEvForm::FormKeyDown(int& key, ui::shift_state shift) {
  const int page = TabbedNotebook1.page_index();
  if (key == VK_NEXT && shift.empty()) {
    if (page + 1 < TabbedNotebook1.page_count()) TabbedNotebook1.set_page_index(page + 1);
    key = 0;
  } else if (key == VK_PRIOR && shift.empty()) {
    if (page > 0) TabbedNotebook1.set_page_index(page - 1);
    key = 0;
  } else if (key == VK_ESCAPE) {
    CancelBitBtnClick();
    set_modal_result(ui::mr_cancel);
    key = 0;
  } else if (shift.alt && !shift.ctrl && key >= 'A' && key <= 'Z') {
    if (TabbedNotebook1.select_accelerator(static_cast<char>(key))) key = 0;
  }
}

void TSchedEvForm::TabbedNotebook1Change(int new_index) {
  if (new_index != last_page) Timer1.set_enabled(true);
  last_page = new_index;
}

void TSchedEvForm::Timer1Timer() {
  Timer1.set_enabled(false);
  ui::control* first = nullptr;
  switch (TabbedNotebook1.page_index()) {
    case 0: first = &TextMemo; break;
    case 1: first = &DateEdit; break;
    case 2:
      first = editor.edit_ev_data.sound_type == engine::sound_none ? &NoSoundRadioButton
              : editor.edit_ev_data.sound_type == engine::sound_beeps
                  ? static_cast<ui::control*>(&SysBeepRadioButton)
                  : &SoundPathRadioButton;
      break;
    case 3: first = &ExceptionsMemo; break;
    default: break;
  }
  if (first && first->can_focus()) first->set_focus();
}

void TSchedEvForm::FormCloseQuery(bool& can_close) {
  can_close = true;
  if (state_.editor_cancelled) return;
  if (validation_code != 0) {
    can_close = false;
    const validation_fault f = describe_fault(validation_code);
    ui::message_dlg(f.message, ui::msg_type::error, ui::msg_buttons::ok, state_.msg_x,
                    state_.msg_y);
    // The page turned here must not start the page's own focus: the faulty field keeps it.
    Timer1.set_enabled(false);
    last_page = f.page;
    TabbedNotebook1.set_page_index(f.page);
    ui::control* c = field_control(f.field);
    if (c->can_focus()) c->set_focus();
    return;
  }
  if (is_new_event) {
    engine::t_event_data& d = state_.ev_data;
    d.overlap = check_overlap(owner_.events.store(), d.reserved_count, d.reserved_unit, -1,
                              d.date + d.time, this);
  }
}

void TSchedEvForm::scroll_to(int top_index) { owner_.EventsListBox->set_top_index(top_index); }

void TSchedEvForm::warn(const char* text) {
  ui::message_dlg(text, ui::msg_type::warning, ui::msg_buttons::ok, state_.msg_x, state_.msg_y);
}

void TSchedEvForm::FormClose() {
  tray_menu_.reset();
  state_.editor_open = false;
}

void TSchedEvForm::enter_colored(ui::control& c) {
  saved_color = c.get_color();
  c.set_color(ui::cl_btn_face);
}

void TSchedEvForm::exit_colored(ui::control& c) { c.set_color(saved_color); }

}  // namespace reminder
