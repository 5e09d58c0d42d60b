// The programs on a desktop shared with others of ours: two drills, the
// teachers' window and the drill it started. Each is driven from this process
// as the taskbar and the user would; activation must stay with the right form
// of the right process. The error box and the file dialogs run in this process,
// beside another program's window.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "gui/dialogs.h"
#include "gui_fixture.h"
#include "support/windows.h"

namespace fs = std::filesystem;

namespace {

using testing_support::FindVisible;
using testing_support::StartedProgram;
using testing_support::WaitFor;

const wchar_t* const DrillCaption =
    L"\u041f\u0440\u0430\u0432\u043e\u043f\u0438\u0441\u0430\u043d\u0438\u0435 "
    L"\u0433\u043b\u0430\u0441\u043d\u044b\u0445 \u043f\u043e\u0441\u043b\u0435 "
    L"\u0448\u0438\u043f\u044f\u0449\u0438\u0445   ";  // Правописание гласных после шипящих
const wchar_t* const RuleCaption = L"\u041f\u0440\u0430\u0432\u0438\u043b\u043e";  // Правило
using testing_support::kListsCaption;

// The taskbar button's window of a form: the hidden application window owning it.
HWND ApplicationOf(HWND form) {
  return GetWindow(form, GW_OWNER);
}

// What the shell does on a click on a program's taskbar button: a minimised
// program is restored, and its button's window brought to the foreground.
void ClickTaskbarButton(HWND application) {
  if (IsIconic(application)) PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  SetForegroundWindow(application);
}

bool ForegroundIs(HWND form) {
  return WaitFor([&] { return GetForegroundWindow() == form; }, 5000);
}

// The built programs in a scratch folder that holds the drill's lists.
class DesktopTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    // The teachers' window's record of open files is the test's own: one the
    // prefix kept from another test could name a file that is gone.
    SetEnvironmentVariableW(L"LOCALAPPDATA", local_.Path().c_str());
    for (const char* exe : {ZHISHI_EXE, ZHISHI_LISTS_EXE})
      fs::copy_file(testing_support::HostPath(exe), dir_.Path() / fs::path(exe).filename());
  }
  void TearDown() override {
    for (StartedProgram& program : started_) {
      // A crash, or a box that a crash left, shows as a program gone early.
      EXPECT_EQ(program.ExitCode(0), -1) << "a program ended by itself";
    }
    started_.clear();
    ProgramTest::TearDown();
  }
  // Starts a program of the folder; its form with that caption once it shows.
  HWND StartProgram(const char* exe, const wchar_t* caption) {
    StartedProgram& program =
        started_.emplace_back(dir_.Path() / fs::path(exe).filename(), dir_.Path());
    EXPECT_TRUE(program.Started());
    HWND form = nullptr;
    WaitFor([&] { return (form = FindVisible(program.Pid(), L"ZhishiWindow", caption)); });
    EXPECT_TRUE(form) << "no window of " << exe;
    return form;
  }
  HWND StartDrill() { return StartProgram(ZHISHI_EXE, DrillCaption); }
  // The drill's rule window, opened by its button.
  static HWND OpenRule(HWND drill) {
    DWORD pid = 0;
    GetWindowThreadProcessId(drill, &pid);
    PostMessageW(GetDlgItem(drill, IdButton3), BM_CLICK, 0, 0);
    HWND rule = nullptr;
    WaitFor([&] { return (rule = FindVisible(pid, L"ZhishiWindow", RuleCaption)); });
    return rule;
  }
  // Both ways: each program's taskbar button with the other program on top.
  static void ActivateEachThroughItsButton(HWND first, HWND second) {
    for (HWND form : {first, second, first}) {
      SCOPED_TRACE(testing_support::Text(form));
      ClickTaskbarButton(ApplicationOf(form));
      EXPECT_TRUE(ForegroundIs(form)) << "the foreground is " << GetForegroundWindow();
    }
  }

  std::list<StartedProgram> started_;
  testing_support::ScratchDir local_{false};
};

TEST_F(DesktopTest, EachOfTwoDrillsIsActivatedThroughItsOwnButton) {
  HWND first = StartDrill();
  HWND second = StartDrill();
  ASSERT_TRUE(first && second);
  ActivateEachThroughItsButton(first, second);
}

TEST_F(DesktopTest, TheTeachersWindowAndItsDrillAreActivatedThroughTheirButtons) {
  HWND lists = StartProgram(ZHISHI_LISTS_EXE, kListsCaption);
  ASSERT_TRUE(lists);
  DWORD listsPid = 0;
  GetWindowThreadProcessId(lists, &listsPid);
  // The window's own drill button starts the drill from the folder's lists.
  PostMessageW(GetDlgItem(lists, 408), BM_CLICK, 0, 0);
  HWND drill = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (drill = FindVisible(0, L"ZhishiWindow", DrillCaption)); }));
  DWORD drillPid = 0;
  GetWindowThreadProcessId(drill, &drillPid);
  const rtl::KernelHandle drillProcess(OpenProcess(
      SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, drillPid));
  ActivateEachThroughItsButton(lists, drill);
  // The drill's rule window hidden, the teachers' window between it and the
  // drill's form: the drill's form takes over.
  HWND rule = OpenRule(drill);
  ASSERT_TRUE(rule);
  SetWindowPos(lists, rule, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PostMessageW(rule, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(rule); }, 5000));
  EXPECT_TRUE(ForegroundIs(drill));
  ActivateEachThroughItsButton(lists, drill);
  EXPECT_EQ(testing_support::ExitCode(drillProcess.get(), 0), -1) << "the drill ended by itself";
  if (drillProcess) TerminateProcess(drillProcess.get(), 0);
}

TEST_F(DesktopTest, ARuleWindowHiddenGivesActivationToItsOwnDrill) {
  HWND first = StartDrill();
  HWND second = StartDrill();
  ASSERT_TRUE(first && second);
  for (auto [drill, other] : {std::pair{first, second}, std::pair{second, first}}) {
    ClickTaskbarButton(ApplicationOf(drill));
    ASSERT_TRUE(ForegroundIs(drill));
    HWND rule = OpenRule(drill);
    ASSERT_TRUE(rule);
    ASSERT_TRUE(ForegroundIs(rule));
    // The other drill between the rule window and its own form in the Z order.
    SetWindowPos(other, rule, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PostMessageW(rule, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(rule); }, 5000));
    EXPECT_TRUE(ForegroundIs(drill));
  }
}

TEST_F(DesktopTest, AMinimisedDrillComesBackWithItsRuleWindow) {
  HWND drill = StartDrill();
  HWND other = StartDrill();
  ASSERT_TRUE(drill && other);
  ClickTaskbarButton(ApplicationOf(drill));
  ASSERT_TRUE(ForegroundIs(drill));
  HWND rule = OpenRule(drill);
  ASSERT_TRUE(rule);
  HWND application = ApplicationOf(drill);
  // The taskbar button's Minimize: the button shows the program minimised, its forms gone.
  PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(application) && !IsWindowVisible(drill); }, 5000));
  EXPECT_FALSE(IsWindowVisible(rule));
  ClickTaskbarButton(application);
  EXPECT_TRUE(ForegroundIs(rule));
  EXPECT_FALSE(IsIconic(application));
  for (HWND form : {drill, rule}) {
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_FALSE(IsIconic(form));
  }
}

TEST_F(DesktopTest, TheTeachersWindowMinimisedComesBackWholeAndActive) {
  HWND lists = StartProgram(ZHISHI_LISTS_EXE, kListsCaption);
  HWND drill = StartDrill();
  ASSERT_TRUE(lists && drill);
  HWND application = ApplicationOf(lists);
  RECT before{};
  GetWindowRect(lists, &before);
  struct Way {
    const char* what;
    void (*minimise)(HWND form);
  };
  const Way ways[] = {
      {"its minimise box", [](HWND form) { PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      // As the shell may minimise a window of its own accord: the form alone,
      // which Windows 10 would then leave minimised on a mere activation.
      {"the form alone", [](HWND form) { ShowWindowAsync(form, SW_MINIMIZE); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ClickTaskbarButton(application);
    ASSERT_TRUE(ForegroundIs(lists));
    way.minimise(lists);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(application) && !IsWindowVisible(lists); }, 5000));
    ClickTaskbarButton(application);
    EXPECT_TRUE(ForegroundIs(lists));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(lists) != FALSE; }, 5000))
        << IsIconic(application) << IsWindowVisible(application) << " style " << std::hex
        << GetWindowLongW(lists, GWL_STYLE);
    EXPECT_FALSE(IsIconic(lists));
    RECT after{};
    GetWindowRect(lists, &after);
    EXPECT_TRUE(EqualRect(&before, &after))
        << after.left << "," << after.top << " " << after.right - after.left << "x"
        << after.bottom - after.top;
  }
}

// ---- In this process, with another program's window in the Z order

// Whether the box's owner was enabled again as the box went: Windows gives
// activation back to the owner only if so, else to another program's window.
std::optional<bool> ownerEnabledAsBoxWent;

LRESULT CALLBACK SeeBoxGo(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_DESTROYWND) {
    const auto box = reinterpret_cast<HWND>(wp);
    wchar_t cls[16] = L"";
    GetClassNameW(box, cls, 16);
    if (HWND owner = GetWindow(box, GW_OWNER); owner && std::wstring(cls) == L"#32770")
      ownerEnabledAsBoxWent = IsWindowEnabled(owner) != FALSE;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(DesktopTest, AnErrorBoxGivesActivationBackToTheForm) {
  HWND other = StartDrill();
  ASSERT_TRUE(other);
  Start();
  SetForegroundWindow(Form1->Handle());
  ASSERT_TRUE(ForegroundIs(Form1->Handle()));
  const HWND focus = GetFocus();
  // The other program right behind the form.
  SetWindowPos(other, Form1->Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ownerEnabledAsBoxWent.reset();
  {
    struct Hook {
      HHOOK handle = SetWindowsHookExW(WH_CBT, SeeBoxGo, nullptr, GetCurrentThreadId());
      ~Hook() { UnhookWindowsHookEx(handle); }
    } hook;
    BoxWatcher box;
    try {
      throw std::runtime_error("a failure");
    } catch (...) {
      gui::Application.HandleException();
    }
    ASSERT_EQ(box.Wait().size(), 1u);
    EXPECT_EQ(box.Wait()[0].owner, gui::Application.Handle());
  }
  EXPECT_EQ(ownerEnabledAsBoxWent, true);
  EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
  Pump();
  EXPECT_TRUE(ForegroundIs(Form1->Handle()));
  EXPECT_EQ(GetFocus(), focus);
}

TEST_F(DesktopTest, TheFileDialogsOpenInTheFolderAsked) {
  // The same name in the current folder, where a dialog that went its own way would find it.
  testing_support::ScratchDir asked(false);
  for (const fs::path& folder : {dir_.Path(), asked.Path()}) {
    std::ofstream(folder / L"words.txt") << "x";
  }
  const struct {
    const char* what;
    gui::DialogResult (*run)(const gui::FileDialogOptions&);
    const wchar_t* name;
  } dialogs[] = {{"Open", gui::OpenFileDialog, L"words.txt"},
                 {"Save", gui::SaveFileDialog, L"new.txt"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.what);
    // A second thread types the bare name into the dialog, as a user would.
    std::thread user([&] {
      HWND dialog = nullptr;
      if (!WaitFor([&] { return (dialog = FindVisible(GetCurrentProcessId(), L"#32770")); }, 5000))
        return;
      // The name field: cmb13 on Windows, edt1 under Wine. The dialog fills
      // it as it starts; a message answered says the dialog's thread is back
      // in its loop, its start done.
      HWND name = nullptr;
      WaitFor(
          [&] { return (name = GetDlgItem(dialog, 0x47C)) || (name = GetDlgItem(dialog, 0x480)); },
          5000);
      SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
      SetWindowTextW(name, d.name);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      if (!WaitFor([&] { return !IsWindow(dialog); }, 5000))
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const gui::DialogResult result = d.run({.Title = L"x",
                                            .Filter = L"Text|*.txt|All|*.*|",
                                            .DefaultExt = L"txt",
                                            .InitialDir = asked.Path().wstring()});
    user.join();
    EXPECT_FALSE(result.Failed()) << result.Error;
    ASSERT_TRUE(result.Path);
    EXPECT_EQ(fs::path(*result.Path), asked.Path() / d.name);
  }
}

}  // namespace
