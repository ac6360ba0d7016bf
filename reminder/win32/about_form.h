// The About box: the product's name and version, its credits and its maker's contacts.
#pragma once

#include <optional>

#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/form.h"
#include "reminder/win32/glyphs.h"
#include "reminder/win32/tray_menu.h"

namespace reminder {

class TMainForm;

class TAboutForm : public ui::form {
 public:
  explicit TAboutForm(TMainForm& owner);

  ui::group_box MainGroupBox{this};
  ui::label ProductLabel{&MainGroupBox, "Plimora Pro"};
  ui::label VersionLabel{&MainGroupBox, ""};
  ui::bevel CreditsBevel{&MainGroupBox};
  ui::label ProgrammingLabel{&MainGroupBox, "Programming && Design"};
  ui::label ProgrammerLabel{&MainGroupBox, ""};
  ui::label SoundLabel{&MainGroupBox, "Sound Effects"};
  ui::label SoundNameLabel{&MainGroupBox, ""};
  ui::label MakerLabel{&MainGroupBox, ""};
  ui::label WebLabel{this, ""};
  ui::label MailLabel{this, ""};
  ui::bevel IconBevel{this};
  ui::image PlimIcon{this};
  ui::bit_btn OKBitBtn{this, "&OK", glyphs::ok};

  void FormCreate();
  void FormShow();
  void FormClose();
  void OKBitBtnClick();

 private:
  TMainForm& owner_;
  std::optional<tray_menu_detached> tray_menu_;  // while the box is shown
};

}  // namespace reminder
