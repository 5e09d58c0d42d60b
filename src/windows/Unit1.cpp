#include "Unit1.h"

#include "Unit2.h"
#include "form_descriptions.h"
#include "gui/application.h"
#include "rtl/utf16.h"
#include "rtl/codepage.h"

using gui::TObject;

TForm1* Form1 = nullptr;
drill::ExerciseTask Task;
drill::WordLists Lists;

namespace {

const gui::HandlerEntry Form1Handlers[] = {
    {"Button1Click", static_cast<gui::TNotifyEvent>(&TForm1::Button1Click)},
    {"FormCreate", static_cast<gui::TNotifyEvent>(&TForm1::FormCreate)},
    {"Button2Click", static_cast<gui::TNotifyEvent>(&TForm1::Button2Click)},
    {"Button3Click", static_cast<gui::TNotifyEvent>(&TForm1::Button3Click)},
};

}  // namespace

TForm1::TForm1()
    : TForm(TFORM1, Form1Handlers),
      Button1(Control<gui::TButton>("Button1")),
      Button2(Control<gui::TButton>("Button2")),
      Label1(Control<gui::TLabel>("Label1")),
      Edit1(Control<gui::TEdit>("Edit1")),
      Label3(Control<gui::TLabel>("Label3")),
      Button3(Control<gui::TButton>("Button3")),
      Label2(Control<gui::TLabel>("Label2")),
      Label4(Control<gui::TLabel>("Label4")) {}

void TForm1::FormCreate(TObject*) {
  SetTop((gui::Screen.Height() - Height()) / 2);
  SetLeft((gui::Screen.Width() - Width()) / 2);
  drill::InitTask(Task);
  drill::LoadWordLists(Lists);
}

void TForm1::Button1Click(TObject*) {
  Close();
}

void TForm1::Button2Click(TObject*) {
  Label3->Hide();
  Label2->Show();
  Button2->SetCaption(rtl::Utf8ToWide("Проверить"));
  // The entry goes back to the lists' code page before it is compared.
  drill::PressResult result = drill::PressCheck(Task, Lists, rtl::WideToCp1251(Edit1->Text()));
  switch (result.outcome) {
    case drill::Outcome::Question:
      Edit1->SetText(L"");
      Edit1->SetFocus();
      Label1->SetCaption(rtl::Cp1251ToWide(result.ShownWord));
      break;
    case drill::Outcome::Mistakes:
      ShowResult(gui::clRed, rtl::Utf8ToWide(result.Message));
      ShowRuleWindow();
      Button2->SetCaption(rtl::Utf8ToWide("Начать"));
      break;
    case drill::Outcome::Success:
      ShowResult(gui::clGreen, rtl::Utf8ToWide(drill::SuccessMessage));
      break;
  }
}

// The sentence over the last word, in place of the instruction.
void TForm1::ShowResult(gui::TColor color, const std::wstring& text) {
  Edit1->SetText(L"");
  Label3->Show();
  Label2->Hide();
  Label3->SetFontColor(color);
  Label3->SetCaption(text);
}

void TForm1::Button3Click(TObject*) {
  ShowRuleWindow();
}
