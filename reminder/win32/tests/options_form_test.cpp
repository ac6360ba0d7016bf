// The options dialog in this process: what its opening shows and what OK and Reset All
// leave in the live settings.
#include "reminder/win32/options_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ini_data.h"
#include "platform/portable/files.h"
#include "reminder/core/tests/temp_folder.h"
#include "reminder/win32/main_form.h"

namespace fs = std::filesystem;
using engine::ini_data;
using reminder::TOptionsForm;

namespace {

constexpr engine::color menu_text = static_cast<engine::color>(0x80000007u);

class OptionsDialog : public ::testing::Test {
 protected:
  void TearDown() override {
    options_.reset();
    main_.reset();
  }
  // The program started from these settings, and the dialog opened.
  TOptionsForm& open(const std::string& ini) {
    EXPECT_TRUE(rt::write_file_replacing((dir_ / "PlimPro.ini").string(),
                                         "[Options - Misc]\r\nSound Effects=0\r\n" + ini));
    main_ = std::make_unique<reminder::TMainForm>(state_, dir_.string());
    return reopen();
  }
  TOptionsForm& reopen() {
    options_ = std::make_unique<TOptionsForm>(*main_);
    options_->show();
    return *options_;
  }

  plim_test::temp_folder folder_;
  const fs::path& dir_ = folder_.path();
  reminder::program_state state_;
  std::unique_ptr<reminder::TMainForm> main_;
  std::unique_ptr<TOptionsForm> options_;
};

}  // namespace

TEST_F(OptionsDialog, OpeningAndOkAtOnce) {
  open("Curr Backup=2\r\n");
  struct Case {
    int bevel;            // in the settings
    std::uint8_t mode;    // colour mode
    int shown_bevel;      // shown and stored
    bool colour_buttons;  // visible
    engine::color text;   // event_text_color after OK
  };
  const Case cases[] = {
      {20, 1, 16, false, menu_text},
      {0, 0, 1, false, 0},
      {4, 2, 4, true, 5},
      {4, 7, 4, true, 5},  // no such scheme: no radio button checked
  };
  for (const Case& c : cases) {
    ini_data.curr_backup = 2;
    ini_data.bevel_width = c.bevel;
    ini_data.color_mode = c.mode;
    ini_data.event_text_color = 5;
    ini_data.data_color = 7;
    TOptionsForm& f = reopen();
    EXPECT_EQ(f.ScrollBar.position(), c.shown_bevel) << c.bevel;
    EXPECT_EQ(f.Button[2]->visible(), c.colour_buttons) << int{c.mode};
    EXPECT_EQ(f.BevelsLabel.visible(), c.colour_buttons) << int{c.mode};
    EXPECT_EQ(f.DefaultRadioButton.checked(), c.mode == 0);
    EXPECT_EQ(f.SysRadioButton.checked(), c.mode == 1);
    EXPECT_EQ(f.CustomRadioButton.checked(), c.mode == 2);
    EXPECT_EQ(f.ExpiryDaysVLabel.text(), "Keep events for 7 days after occurrence");
    f.OKBitBtnClick();
    EXPECT_EQ(f.invalid_field, 0);
    EXPECT_EQ(ini_data.curr_backup, 2);  // the number of backups stayed: the rotation goes on
    EXPECT_EQ(ini_data.bevel_width, c.shown_bevel);
    EXPECT_EQ(ini_data.event_text_color, c.text) << int{c.mode};
    EXPECT_EQ(ini_data.data_color, 7);  // no scheme touches it
    EXPECT_EQ(ini_data.color_mode, c.mode);
  }
}

TEST_F(OptionsDialog, NoExpiryOpensEmptyWithoutADescription) {
  TOptionsForm& f = open("Expiry Days=-1\r\n");
  EXPECT_EQ(f.ExpiryDaysEdit.text(), "");
  EXPECT_EQ(f.ExpiryDaysVLabel.text(), "");
  f.OKBitBtnClick();
  EXPECT_EQ(ini_data.expiry_days, -1);
}

TEST_F(OptionsDialog, AnUnreadableFieldBlocksOkAndLeavesTheSettings) {
  struct Case {
    const char* expiry;
    const char* backups;
    int invalid_field;
  };
  const Case cases[] = {{"366", "3", 1}, {"-1", "", 1}, {"30", "32", 2}, {"30", "", 2}};
  open("");
  for (const Case& c : cases) {
    TOptionsForm& f = reopen();
    f.ExpiryDaysEdit.set_text(c.expiry);
    f.NumBackupsEdit.set_text(c.backups);
    f.OKBitBtnClick();
    EXPECT_EQ(f.invalid_field, c.invalid_field) << c.expiry << " " << c.backups;
    EXPECT_EQ(ini_data.expiry_days, 7);
    EXPECT_EQ(ini_data.backups, 3);
  }
}

TEST_F(OptionsDialog, PageKeysStopAtTheFirstAndLastPage) {
  TOptionsForm& f = open("");
  EXPECT_EQ(f.page(), 0);
  const std::pair<int, int> keys[] = {
      {VK_PRIOR, 0}, {VK_NEXT, 1}, {VK_NEXT, 2}, {VK_NEXT, 2}, {VK_PRIOR, 1}};
  for (auto [key, page] : keys) {
    int k = key;
    f.FormKeyDown(k, {});
    EXPECT_EQ(f.page(), page);
  }
}

TEST_F(OptionsDialog, ResetAllRemovesTheLockForGood) {
  TOptionsForm& f = open("Password (encrypted)=$pbkdf2-sha256$1$00$" + std::string(64, '0') +
                         "\r\nCurr Backup=2\r\n");
  EXPECT_TRUE(f.PassWordCheckBox.checked());
  f.ResetButtonClick();
  EXPECT_EQ(f.get_modal_result(), ui::mr_cancel);
  EXPECT_TRUE(ini_data.password.empty());
  EXPECT_EQ(ini_data.curr_backup, 2);
  // Another opening, cancelled, does not bring it back.
  TOptionsForm& again = reopen();
  EXPECT_FALSE(again.PassWordCheckBox.checked());
  again.CancelBitBtnClick();
  EXPECT_TRUE(ini_data.password.empty());
}
