// The main window driven through the real loop: the drill with the mouse and
// with the keyboard, the window's states, and the dialog keys.

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include "gui/handles.h"
#include "gui_fixture.h"
#include "rtl/codepage.h"

namespace {

using State = drill::Outcome;

class MainWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }
  // The visible state of the window, as the table of task states gives it.
  void ExpectNotStarted() {
    EXPECT_EQ(Form1->Label1->Caption(), L"");
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_EQ(Form1->Button2->Caption(), W("Начать"));
  }
  void ExpectQuestion() {
    EXPECT_NE(Form1->Label1->Caption(), L"");
    EXPECT_NE(Form1->Label1->Caption().find(L"..."), std::wstring::npos);
    EXPECT_TRUE(Form1->Label2->Visible());
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_EQ(Form1->Button2->Caption(), W("Проверить"));
    EXPECT_EQ(Focus(), Form1->Edit1->Handle());
    EXPECT_EQ(Form1->Edit1->Text(), L"");
  }
  void ExpectMistakes(const char* sentence) {
    EXPECT_TRUE(Form1->Label3->Visible());
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_EQ(Form1->Label3->Caption(), W(sentence));
    EXPECT_EQ(Form1->Label3->Font().Color(), gui::clRed);
    EXPECT_EQ(Form1->Button2->Caption(), W("Начать"));
    EXPECT_EQ(Form1->Edit1->Text(), L"");
    EXPECT_TRUE(Form2->Visible());
  }
  void ExpectSuccess() {
    EXPECT_TRUE(Form1->Label3->Visible());
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_EQ(Form1->Label3->Caption(), W("Вы успешно выполнили задание!"));
    EXPECT_EQ(Form1->Label3->Font().Color(), gui::clGreen);
    EXPECT_EQ(Form1->Button2->Caption(), W("Проверить"));
    EXPECT_EQ(Form1->Edit1->Text(), L"");
  }
  // The default frame is drawn as a dark outline around the button.
  static bool Framed(gui::TButton* button) {
    RedrawWindow(button->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return GetPixel(gui::WindowDC(button->Handle()).get(), 0, 0) == GetSysColor(COLOR_WINDOWFRAME);
  }
};

TEST_F(MainWindowTest, StartsWithFocusOnExitAndTheDefaultFrameOnIt) {
  ExpectNotStarted();
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
  EXPECT_TRUE(Framed(Form1->Button1));
  EXPECT_FALSE(Framed(Form1->Button2));
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
}

TEST_F(MainWindowTest, WholeDrillWithTheKeyboardAlone) {
  // Tab to the start button, Enter: the first word; then a letter and Enter per word.
  Key(VK_TAB);
  EXPECT_EQ(Focus(), Form1->Button2->Handle());
  Key(VK_RETURN);
  ExpectQuestion();
  // Wrong answers to questions 2 and 5, right ones elsewhere.
  for (int q = 1; q <= 10; ++q) {
    Answer(q == 2 || q == 5 ? L"\u044b" : RightAnswer());
    if (q < 10) ExpectQuestion();
  }
  ExpectMistakes("Вы допустили 2 ошибки");
  EXPECT_EQ(GetActiveWindow(), Form2->Handle());
  // Back to the main window: the focus is where it was.
  SetActiveWindow(Form1->Handle());
  Pump();
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  // Enter in the field: the repeat pass shows the first wrong word afresh.
  Key(VK_RETURN);
  ExpectQuestion();
  EXPECT_EQ(Task.Current, 2);
  Answer(RightAnswer());
  ExpectQuestion();
  EXPECT_EQ(Task.Current, 5);
  Answer(RightAnswer());
  ExpectSuccess();
  // Further presses leave the same green text; the button keeps its caption.
  Key(VK_RETURN);
  ExpectSuccess();
}

TEST_F(MainWindowTest, WholeDrillWithTheMouse) {
  Click(Form1->Button2);
  ExpectQuestion();
  for (int q = 1; q <= 10; ++q) {
    Type(q == 7 ? W("И") : RightAnswer());  // capitals are a mistake
    Click(Form1->Button2);
  }
  ExpectMistakes("Вы допустили 1 ошибку");
  Click(Form1->Button2);
  ExpectQuestion();
  Type(RightAnswer());
  Click(Form1->Button2);
  ExpectSuccess();
  Click(Form1->Button2);
  ExpectSuccess();
  // Under Wine every message to a window comctl32 subclasses costs a call to the server.
  EXPECT_EQ(testing_support::SubclassedBySystem(Form1->Handle()), std::vector<std::wstring>{});
  EXPECT_EQ(testing_support::SubclassedBySystem(Form2->Handle()), std::vector<std::wstring>{});
  // ... and the check sees a window that is.
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, Form2->Handle(), nullptr,
                               nullptr, nullptr);
  SetWindowSubclass(
      probe,
      [](HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
        return DefSubclassProc(h, m, w, l);
      },
      1, 0);
  EXPECT_EQ(testing_support::SubclassedBySystem(Form2->Handle()),
            std::vector<std::wstring>{L"Static"});
  DestroyWindow(probe);
}

TEST_F(MainWindowTest, TextTypedBeforeTheFirstPressIsDiscarded) {
  SetFocus(Form1->Edit1->Handle());
  Type(L"abc");
  EXPECT_EQ(Form1->Edit1->Text(), L"abc");
  Key(VK_RETURN);
  ExpectQuestion();
  EXPECT_EQ(Task.LastAnswer, "abc");
  EXPECT_EQ(Task.Previous, 1);
  EXPECT_EQ(Task.Answered[1], Task.ShownWord);  // nothing applied
}

TEST_F(MainWindowTest, EnterRightAfterStartEndsTheProgram) {
  // Through the program's own loop: Run returns once the main window is closed.
  PostMessageW(Form1->Button1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(RunUntilTerminated());
  EXPECT_EQ(Task.Current, 0);
}

TEST_F(MainWindowTest, SpaceRightAfterStartEndsTheProgramToo) {
  testing_support::PostKey(Form1->Button1->Handle(), VK_SPACE);
  EXPECT_TRUE(RunUntilTerminated());
}

TEST_F(MainWindowTest, TabOrderArrowKeysAndTheDefaultFrame) {
  struct Step {
    WPARAM key;
    bool shift;
    gui::TButton* TForm1::*button;  // expected focus; null member: Edit1
  };
  const Step steps[] = {
      {VK_TAB, false, &TForm1::Button2}, {VK_TAB, false, nullptr},
      {VK_TAB, false, &TForm1::Button3}, {VK_TAB, false, &TForm1::Button1},
      {VK_TAB, true, &TForm1::Button3},  {VK_LEFT, false, nullptr},
      {VK_LEFT, false, nullptr},  // in the field the arrows move the caret
      {VK_TAB, true, &TForm1::Button2},  {VK_RIGHT, false, nullptr},
      {VK_TAB, false, &TForm1::Button3}, {VK_DOWN, false, &TForm1::Button1},
      {VK_UP, false, &TForm1::Button3},
  };
  int i = 0;
  for (const Step& step : steps) {
    Key(step.key, false, step.shift);
    HWND expected = step.button ? (Form1->*step.button)->Handle() : Form1->Edit1->Handle();
    EXPECT_EQ(Focus(), expected) << "step " << i;
    // The frame is on the focused button, or on Button2 while the field has the focus.
    for (gui::TButton* b : {Form1->Button1, Form1->Button2, Form1->Button3}) {
      bool framed = step.button ? b == Form1->*step.button : b == Form1->Button2;
      EXPECT_EQ(Framed(b), framed) << "step " << i << " " << b->Name();
    }
    ++i;
  }
}

TEST_F(MainWindowTest, EscapeAndEnterWithAModifierDoNothing) {
  Click(Form1->Button2);
  std::string shown = Task.ShownWord;
  Type(L"x");
  for (auto [ctrl, shift] : {std::pair{true, false}, std::pair{false, true}}) {
    Key(VK_RETURN, ctrl, shift);
    EXPECT_EQ(Task.ShownWord, shown);
    EXPECT_EQ(Form1->Edit1->Text(), L"x");
  }
  Key(VK_ESCAPE);
  EXPECT_EQ(Task.ShownWord, shown);
  EXPECT_EQ(Task.Current, 1);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
}

TEST_F(MainWindowTest, RuleButtonNeverChangesTheTask) {
  Click(Form1->Button2);
  Type(L"y");
  std::wstring word = Form1->Label1->Caption();
  Click(Form1->Button3);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_EQ(Form1->Label1->Caption(), word);
  EXPECT_EQ(Form1->Edit1->Text(), L"y");
  EXPECT_EQ(Task.Current, 1);
}

class AmpersandTest : public ProgramTest {
 protected:
  // Ten words: the gapped one and its spelling, each with a number after it.
  void WriteWords(const std::string& gapped, const std::string& right) {
    std::vector<std::string> in1, in2;
    for (int i = 0; i < 10; ++i) {
      in1.push_back(gapped + std::to_string(i));
      in2.push_back(right + std::to_string(i));
    }
    dir_.WriteList("in1.txt", in1);
    dir_.WriteList("in2.txt", in2);
  }
};

TEST_F(AmpersandTest, AListWordWithAnAmpersandIsShownWithTheNextLetterUnderlined) {
  WriteWords("&ж...р", "&жир");
  Start();
  Click(Form1->Button2);
  std::wstring caption = Form1->Label1->Caption();
  EXPECT_EQ(caption.substr(0, 2), W("&ж"));
  // Drawn as DrawText draws it with prefix processing: no "&" glyph, "ж" underlined.
  RECT box = Form1->Label1->BoundsRect();
  gui::WindowDC screen(Form1->Handle());
  gui::MemoryDC drawn(screen.get()), plain(screen.get());
  int w = box.right - box.left, h = box.bottom - box.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bitsA = nullptr;
  void* bitsB = nullptr;
  gui::GdiObject<HBITMAP> a(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bitsA, nullptr, 0));
  gui::GdiObject<HBITMAP> b(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bitsB, nullptr, 0));
  ASSERT_TRUE(a && b);
  gui::SelectedObject selectedA(drawn.get(), a.get()), selectedB(plain.get(), b.get());
  SetViewportOrgEx(drawn.get(), -box.left, -box.top, nullptr);
  Form1->Label1->Paint(drawn.get());
  // The same text without the "&", underlined by hand at its first letter.
  RECT r{0, 0, w, h};
  FillRect(plain.get(), &r, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(plain.get(), TRANSPARENT);
  SetTextColor(plain.get(), RGB(0, 0, 128));
  gui::SelectedObject font(plain.get(), Form1->Label1->Font().Handle());
  std::wstring shown = caption.substr(1);
  DrawTextW(plain.get(), shown.c_str(), -1, &r, DT_SINGLELINE | DT_TOP | DT_CENTER | DT_NOPREFIX);
  GdiFlush();
  size_t differing = 0;
  for (int i = 0; i < w * h; ++i)
    if (static_cast<DWORD*>(bitsA)[i] != static_cast<DWORD*>(bitsB)[i]) ++differing;
  // Only the underline differs: a line under one letter, a few pixels high.
  EXPECT_GT(differing, 10u);
  EXPECT_LT(differing, static_cast<size_t>(w) * 8);
}

TEST_F(AmpersandTest, AltWithTheWordsUnderlinedLetterLeavesTheFocusAndTheAnswerAlone) {
  WriteWords("q&w...e", "q&wиe");
  Start();
  Click(Form1->Button2);
  ASSERT_EQ(Form1->Label1->Caption().substr(0, 4), L"q&w.");
  const std::wstring word = Form1->Label1->Caption();
  gui::TControl* const places[] = {Form1->Edit1, Form1->Button1, Form1->Button2, Form1->Button3};
  for (gui::TControl* place : places) {
    SCOPED_TRACE(place->Name());
    SetFocus(place->Handle());
    Pump();
    // The key as the keyboard sends it, and the letter as its translation
    // delivers it, small and capital.
    Key('W', false, false, true);
    AltLetter(L'w');
    AltLetter(L'W');
    EXPECT_EQ(Focus(), place->Handle());
    EXPECT_FALSE(gui::Application.Terminated());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->Label1->Caption(), word);
    EXPECT_EQ(Task.Current, 1);
  }
  // Enter then checks the answer, from the field and from the check button.
  SetFocus(Form1->Edit1->Handle());
  Type(RightAnswer());
  AltLetter(L'w');
  Key(VK_RETURN);
  EXPECT_EQ(Task.Current, 2);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  Type(RightAnswer());
  SetFocus(Form1->Button2->Handle());
  Key('W', false, false, true);
  Key(VK_RETURN);
  EXPECT_EQ(Task.Current, 3);
  // The letters typed, and no "w" of the key with them.
  EXPECT_EQ(Task.Answered[1], Task.Expected[1]);
  EXPECT_EQ(Task.Answered[2], Task.Expected[2]);
}

}  // namespace
