// The rule window: shown on demand, never moved, only hidden by closing.
#include "gui_fixture.h"
#include "support/picture.h"

namespace {

class RuleWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }
  RECT Placement() const {
    RECT r;
    GetWindowRect(Form2->Handle(), &r);
    return r;
  }
  // Is a above b in the z-order?
  static bool Above(HWND a, HWND b) {
    for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == b) return true;
    return false;
  }
};

TEST_F(RuleWindowTest, RuleButtonShowsItInFrontAndActiveAtItsPlace) {
  EXPECT_FALSE(Form2->Visible());
  RECT before = Placement();
  Click(Form1->Button3);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_EQ(GetActiveWindow(), Form2->Handle());
  EXPECT_EQ(GetFocus(), Form2->Handle());
  EXPECT_TRUE(Above(Form2->Handle(), Form1->Handle()));
  RECT after = Placement();
  EXPECT_TRUE(EqualRect(&before, &after));
  // No taskbar button of its own: owned by the application window.
  EXPECT_EQ(GetWindow(Form2->Handle(), GW_OWNER), gui::Application.Handle());
  EXPECT_FALSE(GetWindowLongW(Form2->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(Form2->Caption(), W("Правило"));
}

TEST_F(RuleWindowTest, WhileShownTheRuleButtonDoesNothingAtAll) {
  Click(Form1->Button3);
  // The learner clicks the main window, which then covers the rule window.
  SetActiveWindow(Form1->Handle());
  SetWindowPos(Form1->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  ASSERT_TRUE(Above(Form1->Handle(), Form2->Handle()));
  for (int press = 0; press < 2; ++press) {
    Click(Form1->Button3);
    EXPECT_TRUE(Above(Form1->Handle(), Form2->Handle())) << "press " << press;
    EXPECT_EQ(GetActiveWindow(), Form1->Handle()) << "press " << press;
  }
  // After a close, the button brings it back in front.
  SendMessageW(Form2->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_FALSE(Form2->Visible());
  Click(Form1->Button3);
  EXPECT_TRUE(Above(Form2->Handle(), Form1->Handle()));
  EXPECT_EQ(GetActiveWindow(), Form2->Handle());
}

TEST_F(RuleWindowTest, CannotBeMovedButOtherCommandsStillWork) {
  Click(Form1->Button3);
  RECT before = Placement();
  for (WPARAM hit = 0; hit < 16; ++hit) {
    LRESULT r = SendMessageW(Form2->Handle(), WM_SYSCOMMAND, SC_MOVE | hit, MAKELPARAM(400, 300));
    EXPECT_EQ(r, 0);
    Pump();
    RECT after = Placement();
    EXPECT_TRUE(EqualRect(&before, &after)) << "hit-test code " << hit;
  }
  // The system menu holds only Move and Close.
  HMENU menu = GetSystemMenu(Form2->Handle(), FALSE);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(SC_MOVE));
  EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(SC_CLOSE));
  SendMessageW(Form2->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
}

TEST_F(RuleWindowTest, EnterAndEscapeDoNothingAndAltF4OnlyHides) {
  Click(Form1->Button2);
  Click(Form1->Button3);
  int current = Task.Current;
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    PostMessageW(Form2->Handle(), WM_KEYDOWN, key, 1);
    Pump();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Task.Current, current);
  }
  // Alt+F4 as the system delivers it: a system key with the Alt bit set.
  PostMessageW(Form2->Handle(), WM_SYSKEYDOWN, VK_F4,
               testing_support::KeyLParam(VK_F4, testing_support::KeyStroke::Down, true));
  Pump();
  EXPECT_FALSE(Form2->Visible());
  EXPECT_FALSE(gui::Application.Terminated());
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
  // The main window's focused control again: the rule button, which the click focused.
  EXPECT_EQ(GetFocus(), Form1->Button3->Handle());
}

TEST_F(RuleWindowTest, ShownAgainAtTheSamePlaceAfterTheMainWindowMoved) {
  Click(Form1->Button3);
  RECT first = Placement();
  SendMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
  Form1->SetLeft(Form1->Left() + 50);
  Form1->SetTop(Form1->Top() - 40);
  Click(Form1->Button3);
  RECT again = Placement();
  EXPECT_TRUE(EqualRect(&first, &again));
}

TEST_F(RuleWindowTest, ClosingTheMainWindowWhileItIsShownEndsTheProgram) {
  Click(Form1->Button3);
  PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(RunUntilTerminated());
}

TEST_F(RuleWindowTest, PictureOnScreenMatchesThePngPixelForPixel) {
  Click(Form1->Button3);
  RedrawWindow(Form2->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The picture as the embedded PNG holds it, decoded here on its own.
  testing_support::Picture png;
  ASSERT_TRUE(testing_support::DecodeResourcePicture(L"RULE", png));
  const UINT width = png.width, height = png.height;
  ASSERT_EQ(width, 674u);
  ASSERT_EQ(height, 274u);
  HDC dc = GetDC(Form2->Handle());
  int x0 = Form2->Image1->Left(), y0 = Form2->Image1->Top();
  int checked = 0, equal = 0;
  RECT client;
  GetClientRect(Form2->Handle(), &client);
  for (UINT y = 0; y < height; y += 37) {
    for (UINT x = 0; x < width; x += 41) {
      if (x0 + static_cast<int>(x) >= client.right || y0 + static_cast<int>(y) >= client.bottom)
        continue;  // cut off by a tall title bar
      COLORREF expected = png.Colour(x, y);
      ++checked;
      if (GetPixel(dc, x0 + static_cast<int>(x), y0 + static_cast<int>(y)) == expected) ++equal;
    }
  }
  ReleaseDC(Form2->Handle(), dc);
  EXPECT_GT(checked, 80);
  EXPECT_EQ(equal, checked);
}

}  // namespace
