// A wizard window and dialogs without windows: records what the commands did, and
// clicks a hooked button after a given number of pauses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "installer/core/script.h"

namespace qz::testing {

class fake_wizard : public wizard_view, public script_dialogs {
 public:
  explicit fake_wizard(TQZScript& script) : script_(script) { script.BindControls(this, this); }

  void fill_memo(memo_id memo, const std::vector<std::string>& lines) override {
    (memo == memo_id::title ? title_memo : message_memo) = lines;
    log.push_back(memo == memo_id::title ? "fill title" : "fill message");
  }
  void show_label(const std::string& text) override { log.push_back("label " + text); }
  void show_title(const std::string& text) override { log.push_back("title " + text); }
  void show_edit_box(const std::string& text, bool read_only) override {
    edit = text;
    log.push_back("edit " + text + (read_only ? " ro" : " rw"));
  }
  void set_edit_read_only(bool read_only) override {
    log.push_back(read_only ? "readonly" : "editable");
  }
  std::string edit_text() override { return edit; }
  void set_edit_text(const std::string& text) override { edit = text; }
  void set_edit_key_filter(std::function<bool(char c)> accepted) override {
    key_filter = std::move(accepted);
  }
  void remove_edit_key_filter() override {
    key_filter = nullptr;
    log.push_back("no filter");
  }
  void set_more_button(std::function<void()> on_click) override { more = std::move(on_click); }
  bool next_button_visible() override { return next_visible; }
  void set_visible(part_id part, bool visible) override {
    static const char* const names[] = {"editbox", "label", "title", "quitbutton", "button"};
    log.push_back(std::string(visible ? "show " : "hide ") + names[static_cast<int>(part)]);
  }
  void prepare_next_button(const std::string& caption) override {
    if (!caption.empty()) next_button_caption = caption;
    log.push_back("wait " + next_button_caption);
  }
  void hook_click(wait_button button, bool hooked) override {
    (button == wait_button::next ? next_hooked : opening_hooked) = hooked;
  }
  bool show_opening_page() override {
    log.push_back("opening page");
    return opening_on_panel;
  }
  void opening_done() override { log.push_back("wizard page"); }
  // Clicks on Next made before now reach the window with its next message processing.
  void process_messages() override {
    for (; clicks_queued > 0; --clicks_queued) {
      if (next_hooked)
        script_.NextClicked();
      else
        log.push_back("click refused");
    }
  }
  void pause(int milliseconds) override {
    paused_ms += milliseconds;
    if (++pauses == quit_at_pause) script_.Abort();
    ++pauses_in_wait;
    if ((next_hooked || opening_hooked) && pauses_in_wait >= click_after) {
      pauses_in_wait = 0;
      if (quit_instead) {
        script_.Abort();
      } else if (next_hooked) {
        script_.NextClicked();
      } else {
        script_.OpeningClicked();
      }
    }
  }
  bool terminating() override { return ending; }

  void show_message(const std::string& text) override { log.push_back("message " + text); }
  bool confirm(const std::string& text) override {
    log.push_back("confirm " + text);
    return true;
  }
  void beep(int type) override { log.push_back("beep " + std::to_string(type)); }

  std::vector<std::string> log;
  std::string edit;  // Edit1's text
  std::function<bool(char)> key_filter;
  std::function<void()> more;  // ButtonEdit's click while enabled
  bool next_visible = true;
  std::vector<std::string> title_memo, message_memo;
  std::string next_button_caption = next_caption;
  bool opening_on_panel = true;
  bool next_hooked = false, opening_hooked = false;
  int click_after = 1;        // pauses in a wait before the click
  int clicks_queued = 0;      // clicks on Next waiting for the message processing
  bool quit_instead = false;  // the click is a confirmed Quit
  int quit_at_pause = -1;     // a confirmed Quit at this pause of the run
  bool ending = false;
  int paused_ms = 0;

 private:
  TQZScript& script_;
  int pauses = 0;
  int pauses_in_wait = 0;
};

}  // namespace qz::testing
