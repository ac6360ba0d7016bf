#include "reminder/win32/about_form.h"

#include <utility>

#include "engine/ini_data.h"
#include "platform/win32/application.h"
#include "plim_version.h"
#include "reminder/win32/main_form.h"

namespace reminder {

namespace {

constexpr const char* version_text = "Version " PLIM_VERSION_TEXT;
constexpr const char* programmer_name = "Ilse Varnhagen";
constexpr const char* sound_name = "Teodor Blom";
constexpr const char* maker_text = "Made by Quillwort Software";
constexpr const char* web_text = "On the web: www.quillwort.example";
constexpr const char* mail_text = "E-mail: plimora@quillwort.example";

struct place {
  int x, y, w, h;
};
// The group box starts at the left edge: the client is as wide as it.
constexpr place group_place{0, 0, 320, 232};
constexpr place product_place{10, 14, 300, 40};
constexpr place version_place{10, 56, 300, 18};
constexpr place credits_place{30, 82, 260, 114};
constexpr place programming_place{40, 90, 240, 16};
constexpr place programmer_place{40, 108, 240, 18};
constexpr place sound_place{40, 138, 240, 16};
constexpr place sound_name_place{40, 156, 240, 18};
constexpr place maker_place{10, 204, 300, 18};
constexpr place web_place{0, 240, 320, 16};
constexpr place mail_place{0, 258, 320, 16};
constexpr place icon_bevel_place{262, 290, 44, 44};
constexpr place icon_place{268, 296, 32, 32};
constexpr place ok_place{14, 282, 64, 64};

// The letters with a blank between each two, as the version is shown.
std::string spaced_out(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

ui::font arial(int height, bool bold, bool italic) {
  ui::font f;
  f.name = "Arial";
  f.height = height;
  f.bold = bold;
  f.italic = italic;
  return f;
}

}  // namespace

TAboutForm::TAboutForm(TMainForm& owner) : form("TAboutForm"), owner_(owner) {
  set_caption("About");
  set_border_style(ui::border_style::dialog);
  set_border_icons({.system_menu = false, .minimize = false, .maximize = false});
  set_position(ui::form_position::screen_center);
  set_color(rt::silver);
  set_font(arial(12, false, false));

  const std::pair<ui::control*, place> layout[] = {
      {&MainGroupBox, group_place},
      {&ProductLabel, product_place},
      {&VersionLabel, version_place},
      {&CreditsBevel, credits_place},
      {&ProgrammingLabel, programming_place},
      {&ProgrammerLabel, programmer_place},
      {&SoundLabel, sound_place},
      {&SoundNameLabel, sound_name_place},
      {&MakerLabel, maker_place},
      {&WebLabel, web_place},
      {&MailLabel, mail_place},
      {&IconBevel, icon_bevel_place},
      {&PlimIcon, icon_place},
      {&OKBitBtn, ok_place},
  };
  for (ui::label* l : {&ProductLabel, &VersionLabel, &ProgrammingLabel, &ProgrammerLabel,
                       &SoundLabel, &SoundNameLabel, &MakerLabel, &WebLabel, &MailLabel}) {
    l->set_auto_size(false);
    l->set_alignment(ui::alignment::center);
  }
  for (const auto& [c, p] : layout) c->set_bounds(p.x, p.y, p.w, p.h);

  ProductLabel.set_font(arial(32, true, true));
  ProductLabel.set_font_color(rt::blue);
  VersionLabel.set_text(spaced_out(version_text));
  VersionLabel.set_font(arial(14, true, false));
  VersionLabel.set_font_color(rt::aqua);
  CreditsBevel.set_shape(ui::bevel_shape::box);
  CreditsBevel.set_style(ui::bevel_cut::lowered);
  ProgrammerLabel.set_text(programmer_name);
  SoundNameLabel.set_text(sound_name);
  for (ui::label* l : {&ProgrammerLabel, &SoundNameLabel}) l->set_font(arial(14, true, true));
  MakerLabel.set_text(maker_text);
  WebLabel.set_text(web_text);
  MailLabel.set_text(mail_text);
  IconBevel.set_shape(ui::bevel_shape::box);
  IconBevel.set_style(ui::bevel_cut::lowered);

  OKBitBtn.set_default(true);
  OKBitBtn.set_modal_result(ui::mr_ok);
  set_default_button(&OKBitBtn);
  OKBitBtn.on_click = [this](ui::control&) { OKBitBtnClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_close = [this](ui::form&, ui::close_action&) { FormClose(); };
  FormCreate();
}

TAboutForm::~TAboutForm() {
  FormClose();
  destroy();
}

void TAboutForm::FormCreate() { PlimIcon.set_icon(ui::app().icon()); }

void TAboutForm::FormShow() {
  set_client_size(MainGroupBox.width(), OKBitBtn.top() + OKBitBtn.height() + 4);
  if (!tray_menu_taken_) {
    tray_menu_ = owner_.detach_tray_menu();
    tray_menu_taken_ = true;
  }
}

void TAboutForm::FormClose() {
  if (!tray_menu_taken_) return;
  owner_.restore_tray_menu(tray_menu_);
  tray_menu_taken_ = false;
}

void TAboutForm::OKBitBtnClick() { play_effect(effect_path(owner_.state, engine::effect_ok)); }

}  // namespace reminder
