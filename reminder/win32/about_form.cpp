#include "reminder/win32/about_form.h"

#include "engine/ini_data.h"
#include "platform/win32/application.h"
#include "plim_version.h"
#include "reminder/win32/dialog_look.h"
#include "reminder/win32/main_form.h"

namespace reminder {

namespace {

constexpr const char* version_text = "Version " PLIM_VERSION_TEXT;
constexpr const char* programmer_name = "Ilse Varnhagen";
constexpr const char* sound_name = "Teodor Blom";
constexpr const char* maker_text = "Made by Quillwort Software";
constexpr const char* web_text = "On the web: www.quillwort.example";
constexpr const char* mail_text = "E-mail: plimora@quillwort.example";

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
  ui::set_up_form(*this, dialog_look);

  for (ui::label* l : {&ProductLabel, &VersionLabel, &ProgrammingLabel, &ProgrammerLabel,
                       &SoundLabel, &SoundNameLabel, &MakerLabel, &WebLabel, &MailLabel}) {
    l->set_auto_size(false);
    l->set_alignment(ui::alignment::center);
  }
  // The group box starts at the left edge: the client is as wide as it.
  ui::lay_out({
      {&MainGroupBox, 0, 0, 320, 232},
      {&ProductLabel, 10, 14, 300, 40},
      {&VersionLabel, 10, 56, 300, 18},
      {&CreditsBevel, 30, 82, 260, 114},
      {&ProgrammingLabel, 40, 90, 240, 16},
      {&ProgrammerLabel, 40, 108, 240, 18},
      {&SoundLabel, 40, 138, 240, 16},
      {&SoundNameLabel, 40, 156, 240, 18},
      {&MakerLabel, 10, 204, 300, 18},
      {&WebLabel, 0, 240, 320, 16},
      {&MailLabel, 0, 258, 320, 16},
      {&IconBevel, 262, 290, 44, 44},
      {&PlimIcon, 268, 296, 32, 32},
      {&OKBitBtn, 14, 282, 64, 64},
  });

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

void TAboutForm::FormCreate() { PlimIcon.set_icon(ui::app().icon()); }

void TAboutForm::FormShow() {
  set_client_size(MainGroupBox.width(), OKBitBtn.top() + OKBitBtn.height() + 4);
  if (!tray_menu_) tray_menu_.emplace(owner_);
}

void TAboutForm::FormClose() { tray_menu_.reset(); }

void TAboutForm::OKBitBtnClick() { play_effect(effect_path(owner_.state, engine::effect_ok)); }

}  // namespace reminder
