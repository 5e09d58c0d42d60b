#include "Unit2.h"

#include "Unit1.h"
#include "form_descriptions.h"
#include "gui/graphics.h"

TForm2* Form2 = nullptr;

namespace {

// The rule window's size and its distance below the main window's top, in
// screen pixels: set after the layout was scaled, so they never scale.
constexpr int RuleWindowWidth = 695;
constexpr int RuleWindowHeight = 335;
constexpr int RuleWindowBelowMain = 110;

const gui::HandlerEntry Form2Handlers[] = {
    {"FormCreate", static_cast<gui::TNotifyEvent>(&TForm2::FormCreate)},
};

}  // namespace

TForm2::TForm2() : TForm(TFORM2, Form2Handlers), Image1(Control<gui::TImage>("Image1")) {}

void TForm2::FormCreate(gui::TObject*) {
  SetWidth(RuleWindowWidth);
  SetHeight(RuleWindowHeight);
  SetTop(Form1->Top() + RuleWindowBelowMain);
  SetLeft((gui::Screen.Width() - Width()) / 2);
}

bool TForm2::HandleMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  // Neither the title bar nor the system menu's Move can move the window.
  if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MOVE) {
    result = 0;
    return true;
  }
  return false;
}

void ShowRuleWindow() {
  Form2->Show();
}
