// Start-up, the error box and the guards.
#include "gui_fixture.h"

namespace {

TEST(TitleTest, FormedFromTheProgramFileName) {
  const struct {
    const wchar_t* path;
    const wchar_t* title;
  } cases[] = {
      {L"C:\\Games\\SPELL.EXE", L"Spell"},
      {L"C:\\x\\drill.old.exe", L"drill"},
      {L"D:\\Школа\\ТРЕНАЖЁР.EXE", L"Тренажёр"},
      {L"zhishi.exe", L"zhishi"},
      {L"C:\\a.b\\NoDot", L"Nodot"},
  };
  for (const auto& c : cases) EXPECT_EQ(gui::TitleFromPath(c.path), c.title) << c.path;
}

TEST(TitleTest, ComesFromThisProgramsFile) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  EXPECT_EQ(gui::Application.Title(), gui::TitleFromPath(path));
  EXPECT_EQ(gui::Application.Title(), L"gui_test");
}

TEST(BoxTextTest, AFullStopIsAppendedAfterACodeAboveIt) {
  const struct {
    const wchar_t* message;
    const wchar_t* shown;
  } cases[] = {
      {L"File not found", L"File not found."},
      {L"Done.", L"Done."},
      {L"", L""},
      {L"Stop!", L"Stop!"},
      {L"(see above)", L"(see above)"},
      {L"trailing ", L"trailing "},
      {L"error 32", L"error 32."},
      {L"Why?", L"Why?."},
      {L"Code:", L"Code:."},
      {L"a-", L"a-"},
      {L"a/", L"a/."},
      {L"\u0448", L"\u0448."},
  };
  for (const auto& c : cases) EXPECT_EQ(gui::BoxText(c.message), c.shown) << c.message;
}

class StartupTest : public ProgramTest {};

TEST_F(StartupTest, MissingListGivesOneBoxBeforeAnyWindowThenTheProgramGoesOn) {
  BoxWatcher watcher(2);  // a second box would be a fault
  Start(false);
  const auto& boxes = watcher.WaitUntilQuiet();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"File not found.");
  EXPECT_EQ(boxes[0].caption, gui::Application.Title());
  EXPECT_EQ(boxes[0].owner, gui::Application.Handle());
  EXPECT_EQ(boxes[0].buttons, 1);
  EXPECT_TRUE(boxes[0].errorIcon);
  EXPECT_FALSE(boxes[0].anyFormVisible);
  // Start-up went on: Form1 is the main form, centred, with an initialised task.
  EXPECT_EQ(gui::Application.MainForm(), Form1);
  ASSERT_NE(Form2, nullptr);
  EXPECT_EQ(Form1->Left(), (gui::Screen.Width() - Form1->Width()) / 2);
  EXPECT_EQ(Form1->Top(), (gui::Screen.Height() - Form1->Height()) / 2);
  EXPECT_EQ(Task.Current, 0);
  EXPECT_EQ(Lists.WordCount, 0);
  Form1->Show();
  Pump();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
}

TEST_F(StartupTest, AFailedPressShowsTheBoxAndTheNextPressRunsAgain) {
  dir_.WriteList("in1.txt", {"ж...р", "ш...р"});
  dir_.WriteList("in2.txt", {"жир", "шар"});
  Start();
  SetFocus(Form1->Edit1->Handle());
  Pump();
  for (int press = 0; press < 2; ++press) {
    BoxWatcher watcher;
    PostMessageW(Form1->Edit1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    const auto& boxes = watcher.Wait();
    ASSERT_EQ(boxes.size(), 1u) << "press " << press;
    EXPECT_EQ(boxes[0].text, W("В списках слишком мало слов для задания из десяти: найдено 2."));
    EXPECT_TRUE(boxes[0].anyFormVisible);
    EXPECT_FALSE(boxes[0].anyFormEnabled) << "no input reaches the windows";
    // What the press changed before the failure stays.
    EXPECT_TRUE(Form1->Label2->Visible());
    EXPECT_EQ(Form1->Button2->Caption(), W("Проверить"));
    EXPECT_EQ(Task.Current, 0);
    // Afterwards the windows take input again, with the focus where it was.
    Pump();
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
    EXPECT_EQ(GetActiveWindow(), Form1->Handle());
    EXPECT_EQ(GetFocus(), Form1->Edit1->Handle());
  }
}

// With in2.txt missing the drill would mark every answer wrong for ever; the
// start press says why instead, every time, and nothing starts.
TEST_F(StartupTest, MissingCorrectWordsAreRefusedAtEveryStartPress) {
  std::vector<std::string> gapped;
  for (int k = 1; k <= 12; ++k) gapped.push_back("ч...ща" + std::to_string(k));
  dir_.WriteList("in1.txt", gapped);
  {
    BoxWatcher watcher;
    Start(false);
    const auto& boxes = watcher.Wait();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"File not found.");
  }
  EXPECT_EQ(Lists.WordCount, 12);
  Form1->Show();
  SetFocus(Form1->Edit1->Handle());
  Pump();
  for (int press = 0; press < 2; ++press) {
    BoxWatcher watcher;
    PostMessageW(Form1->Edit1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    const auto& boxes = watcher.Wait();
    ASSERT_EQ(boxes.size(), 1u) << "press " << press;
    EXPECT_EQ(boxes[0].text, W("Списки слов не подходят друг к другу: в in2.txt нет строки 1."));
    EXPECT_EQ(Task.Current, 0);
    Pump();
  }
}

TEST_F(StartupTest, ApplicationWindowOwnsTheFormsAndShowsWhileOneIsVisible) {
  WriteTenWords();
  Start(false);
  HWND app = gui::Application.Handle();
  EXPECT_EQ(GetWindow(Form1->Handle(), GW_OWNER), app);
  EXPECT_EQ(GetWindow(Form2->Handle(), GW_OWNER), app);
  EXPECT_FALSE(IsWindowVisible(app));
  RECT r;
  GetWindowRect(app, &r);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  wchar_t title[64];
  GetWindowTextW(app, title, 64);
  EXPECT_EQ(std::wstring(title), gui::Application.Title());
  Form1->Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(app));
  // The main window's own frame: a dialog frame with only Move and Close.
  LONG style = GetWindowLongW(Form1->Handle(), GWL_STYLE);
  LONG ex = GetWindowLongW(Form1->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(ex & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(Form1->Caption(), W("Правописание гласных после шипящих   "));
  // Close from the taskbar button's menu closes the main form.
  PostMessageW(app, WM_CLOSE, 0, 0);
  EXPECT_TRUE(RunUntilTerminated());
}

}  // namespace
