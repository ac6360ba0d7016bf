// A small program on the class layer for the layer's GUI tests: a form with a few
// controls whose effects show in status labels that the tests read.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/win32/application.h"
#include "platform/win32/controls/buttons.h"
#include "platform/win32/controls/edits.h"
#include "platform/win32/controls/list_box.h"
#include "platform/win32/controls/scroll_bar.h"
#include "platform/win32/controls/static_controls.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/form.h"
#include "platform/win32/menu.h"
#include "platform/win32/timer.h"

namespace {

// Asks for a text; refuses to close on OK while the text is "no".
class TDemoDialog : public ui::form {
 public:
  TDemoDialog() : form("TDemoDialog") {
    set_caption("Demo Dialog");
    set_border_style(ui::border_style::dialog);
    set_position(ui::form_position::screen_center);
    set_client_size(240, 90);
    TextEdit.set_bounds(10, 10, 220, 22);
    OKButton.set_bounds(40, 50, 75, 25);
    OKButton.set_modal_result(ui::mr_ok);
    OKButton.set_default(true);
    CancelButton.set_bounds(125, 50, 75, 25);
    CancelButton.set_modal_result(ui::mr_cancel);
    CancelButton.set_cancel(true);
    on_close_query = [this](ui::form&, bool& can_close) {
      can_close = !(get_modal_result() == ui::mr_ok && TextEdit.text() == "no");
    };
  }
  ui::edit TextEdit{this};
  ui::button OKButton{this, "OK"};
  ui::button CancelButton{this, "Cancel"};
};

// A square picture on a white ground (the transparent colour).
HBITMAP square_glyph(COLORREF c) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP b = CreateCompatibleBitmap(screen, 24, 24);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, b);
  RECT all{0, 0, 24, 24}, inner{4, 4, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &inner, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  return b;
}

struct fruit {
  std::string name;
  int height;
};

class TDemoForm : public ui::form {
 public:
  TDemoForm() : form("TDemoForm") {
    set_caption("Layer Demo");
    set_bounds(40, 40, 520, 460);
    set_key_preview(true);
    NameLabel.set_bounds(10, 12, 40, 16);
    NameEdit.set_bounds(60, 10, 150, 22);
    NameEdit.set_max_length(10);
    NameEdit.on_change = [this](ui::control&) {
      ChangeLabel.set_text("change: " + std::to_string(++changes_));
    };
    NameEdit.on_key_press = [](ui::control&, char& key) {
      if (key >= '0' && key <= '9')
        key = 0;  // digits are refused
      else if (key >= 'a' && key <= 'z')
        key = static_cast<char>(key - 32);  // letters in capitals
    };
    PasswordEdit.set_bounds(220, 10, 120, 22);
    PasswordEdit.set_password_char('*');
    SetButton.set_bounds(350, 8, 75, 25);
    SetButton.on_click = [this](ui::control&) { NameEdit.set_text("FIXED"); };
    ChangeLabel.set_bounds(10, 40, 200, 16);
    KeysLabel.set_bounds(220, 40, 200, 16);
    on_key_down = [this](ui::control&, int& key, ui::shift_state) {
      if (key == VK_F2) {
        KeysLabel.set_text("keys: " + std::to_string(++keys_));
        key = 0;
      }
    };

    ModalButton.set_bounds(10, 64, 90, 25);
    ModalButton.on_click = [this](ui::control&) {
      TDemoDialog d;
      const int r = d.show_modal();
      ModalLabel.set_text("modal: " + std::to_string(r) + " " + d.TextEdit.text());
    };
    ModalLabel.set_bounds(110, 68, 300, 16);
    MessageButton.set_bounds(10, 94, 90, 25);
    MessageButton.on_click = [this](ui::control&) {
      const int r = ui::message_dlg("Proceed with the test?", ui::msg_type::confirmation,
                                    ui::msg_buttons::yes_no, 35, 25);
      MessageLabel.set_text("message: " + std::to_string(r));
    };
    MessageLabel.set_bounds(110, 98, 300, 16);
    ThrowButton.set_bounds(10, 124, 90, 25);
    ThrowButton.on_click = [](ui::control&) { throw std::runtime_error("Deliberate failure"); };

    StyleCheck.set_bounds(110, 126, 100, 20);
    StyleCheck.on_click = [this](ui::control&) {
      CheckLabel.set_text(std::string("check: ") + (StyleCheck.checked() ? "on" : "off"));
    };
    CheckLabel.set_bounds(220, 128, 150, 16);

    Fruits.set_bounds(10, 160, 200, 200);
    Fruits.set_sorted(true);
    Fruits.on_measure_item = [this](ui::list_box& l, int index, int& height) {
      height = l.object_as<fruit>(index)->height;
      (void)this;
    };
    Fruits.on_draw_item = [](ui::list_box& l, int index, ui::gdi_canvas& c, const rt::rect& r,
                             ui::draw_state s) {
      c.set_brush_color(s.selected ? rt::navy : rt::white);
      c.set_pen_color(rt::gray);
      c.rectangle(r);
      c.set_brush_style(rt::brush_style::clear);
      c.set_font_color(s.selected ? rt::white : rt::black);
      c.text_out(r.left + 4, r.top + 2, l.object_as<fruit>(index)->name);
    };
    Fruits.begin_update();
    for (fruit& f : fruits_) Fruits.add(f.name, &f);
    Fruits.end_update();
    ObjectsButton.set_bounds(220, 160, 90, 25);
    ObjectsButton.on_click = [this](ui::control&) {
      std::string s = "objects:";
      for (int i = 0; i < Fruits.count(); ++i) s += " " + Fruits.object_as<fruit>(i)->name;
      ObjectsLabel.set_text(s);
    };
    ObjectsLabel.set_bounds(220, 190, 280, 16);

    Hello.on_click = [this](ui::menu_item&) { MenuLabel.set_text("menu: hello"); };
    Hello.set_default(true);
    Hidden.set_visible(false);
    Fruits.set_popup_menu(&Menu);
    MenuLabel.set_bounds(220, 214, 280, 16);

    Bottom.set_height(70);
    Bottom.set_align(ui::align::bottom);
    Bottom.set_bevel_outer(ui::bevel_cut::raised);
    GoBitBtn.set_bounds(3, 3, 64, 64);
    GoBitBtn.set_glyph(square_glyph(RGB(0, 128, 0)));
    GoBitBtn.set_default(true);
    GoBitBtn.on_click = [this](ui::control&) { GlyphLabel.set_text("glyph: go"); };
    StopBitBtn.set_bounds(70, 3, 64, 64);
    StopBitBtn.set_glyph(square_glyph(RGB(192, 0, 0)));
    StopBitBtn.on_click = [this](ui::control&) { GlyphLabel.set_text("glyph: stop"); };
    GlyphLabel.set_bounds(150, 10, 150, 16);
    Choice.set_bounds(320, 260, 180, 70);
    RedRadio.set_bounds(10, 18, 70, 20);
    BlueRadio.set_bounds(90, 18, 70, 20);
    RedRadio.on_click = [this](ui::control&) { ChoiceLabel.set_text("radio: red"); };
    BlueRadio.on_click = [this](ui::control&) { ChoiceLabel.set_text("radio: blue"); };
    ChoiceLabel.set_bounds(10, 44, 150, 16);
    Frame.set_bounds(218, 258, 94, 24);
    FrameLabel.set_bounds(224, 262, 80, 16);
    Slider.set_bounds(220, 290, 90, 18);
    Slider.set_range(0, 10);
    Slider.on_change = [this](ui::control&) {
      FrameLabel.set_text("bar: " + std::to_string(Slider.position()));
    };

    OpenButton.set_bounds(430, 64, 80, 25);
    OpenButton.on_click = [this](ui::control&) {
      ui::open_dialog d;
      d.title = "Choose a Wave File";
      d.filter = "Wave files (*.wav)|*.wav|All files (*.*)|*.*";
      DialogLabel.set_text(d.execute() ? "dialog: open " + d.file_name : "dialog: open cancelled");
    };
    FontButton.set_bounds(430, 94, 80, 25);
    FontButton.on_click = [this](ui::control&) {
      ui::font_dialog d;
      d.value.name = "Arial";
      DialogLabel.set_text(d.execute() ? "dialog: font " + d.value.name : "dialog: font cancelled");
    };
    ColorButton.set_bounds(430, 124, 80, 25);
    ColorButton.on_click = [this](ui::control&) {
      ui::color_dialog d;
      d.value = rt::teal;
      DialogLabel.set_text(d.execute() ? "dialog: colour " + std::to_string(d.value)
                                       : "dialog: colour cancelled");
    };
    DialogLabel.set_bounds(220, 340, 280, 16);

    Tick.set_interval(50);
    Tick.on_timer = [this](ui::timer& t) {
      t.set_enabled(false);
      TimerLabel.set_text("timer: fired");
    };
    Tick.set_enabled(true);
    TimerLabel.set_bounds(220, 238, 280, 16);
  }

  ui::label NameLabel{this, "&Name"};
  ui::edit NameEdit{this};
  ui::edit PasswordEdit{this};
  ui::button SetButton{this, "&Set"};
  ui::label ChangeLabel{this, "change: 0"};
  ui::label KeysLabel{this, "keys: 0"};
  ui::button ModalButton{this, "&Modal..."};
  ui::label ModalLabel{this, "modal: none"};
  ui::button MessageButton{this, "M&essage"};
  ui::label MessageLabel{this, "message: none"};
  ui::button ThrowButton{this, "&Throw"};
  ui::check_box StyleCheck{this, "&Check"};
  ui::label CheckLabel{this, "check: off"};
  ui::list_box Fruits{this, ui::list_style::owner_draw_variable};
  ui::button ObjectsButton{this, "&Objects"};
  ui::label ObjectsLabel{this, "objects: none"};
  ui::popup_menu Menu;
  ui::menu_item Hello{Menu, "&Hello"};
  ui::menu_item Hidden{Menu, "Hidden"};
  ui::label MenuLabel{this, "menu: none"};
  ui::button OpenButton{this, "O&pen..."};
  ui::button FontButton{this, "&Font..."};
  ui::button ColorButton{this, "Co&lour..."};
  ui::label DialogLabel{this, "dialog: none"};
  ui::timer Tick;
  ui::label TimerLabel{this, "timer: waiting"};
  ui::panel Bottom{this};
  ui::bit_btn GoBitBtn{&Bottom, "&Go"};
  ui::bit_btn StopBitBtn{&Bottom, "S&top"};
  ui::label GlyphLabel{&Bottom, "glyph: none"};
  ui::group_box Choice{this, "Colour"};
  ui::radio_button RedRadio{&Choice, "&Red"};
  ui::radio_button BlueRadio{&Choice, "&Blue"};
  ui::label ChoiceLabel{&Choice, "radio: none"};
  ui::bevel Frame{this};
  ui::label FrameLabel{this, "bar: 0"};
  ui::scroll_bar Slider{this, false};

 private:
  int changes_ = 0;
  int keys_ = 0;
  fruit fruits_[4] = {{"cherry", 30}, {"Banana", 20}, {"apple", 40}, {"date", 24}};
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::app().set_title("Layer Demo");
  TDemoForm main_form;
  ui::app().run();
  return 0;
}
