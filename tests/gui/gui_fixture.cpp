#include "gui_fixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "rtl/utf16.h"
#include "rtl/codepage.h"

using testing_support::CountChildren;
using testing_support::FindVisible;
using testing_support::Text;
using testing_support::WaitFor;

std::wstring W(const char* utf8) {
  return rtl::Utf8ToWide(utf8);
}

// ---- BoxWatcher

BoxWatcher::BoxWatcher(int expected, int timeoutMs)
    : testThread_(GetCurrentThreadId()),
      application_(gui::Application.Handle()),
      thread_([this, expected, timeoutMs] { Watch(expected, timeoutMs); }) {}

BoxWatcher::~BoxWatcher() {
  Wait();
}

const std::vector<BoxSeen>& BoxWatcher::Wait() {
  if (!joined_) {
    testing_support::ServeMessagesUntil(done_);
    thread_.join();
    joined_ = true;
  }
  return seen_;
}

namespace {

// The program's own top-level windows beside the box: every one of the test
// thread but the box and the application window.
struct Forms {
  HWND box, application;
  bool visible = false, enabled = false;
};

BOOL CALLBACK SeeForm(HWND hwnd, LPARAM lp) {
  auto* forms = reinterpret_cast<Forms*>(lp);
  wchar_t cls[16];
  if (hwnd == forms->box || hwnd == forms->application || !IsWindowVisible(hwnd) ||
      (GetClassNameW(hwnd, cls, 16) && lstrcmpW(cls, L"#32770") == 0))
    return TRUE;
  forms->visible = true;
  if (IsWindowEnabled(hwnd)) forms->enabled = true;
  return TRUE;
}

}  // namespace

void BoxWatcher::Watch(int expected, int timeoutMs) {
  struct Done {
    std::atomic<bool>& flag;
    ~Done() { flag = true; }
  } done{done_};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto left = [&] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - std::chrono::steady_clock::now())
                                .count());
  };
  while (static_cast<int>(seen_.size()) < expected && left() > 0) {
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = FindVisible(GetCurrentProcessId(), L"#32770")) != nullptr; },
                 left()))
      break;
    // Shown is not yet finished: the buttons come last.
    WaitFor([&] { return CountChildren(box, L"Button") > 0; }, std::max(left(), 0));
    BoxSeen seen;
    seen.caption = Text(box);
    seen.text = Text(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    seen.buttons = CountChildren(box, L"Button");
    // The icon's static is 20 on Windows; Wine numbers it 0x440.
    HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageW(box, 20, STM_GETICON, 0, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendDlgItemMessageW(box, 0x440, STM_GETICON, 0, 0));
    seen.errorIcon = icon && icon == LoadIconW(nullptr, IDI_ERROR);
    Forms forms{box, application_};
    EnumThreadWindows(testThread_, SeeForm, reinterpret_cast<LPARAM>(&forms));
    seen.anyFormVisible = forms.visible;
    seen.anyFormEnabled = forms.enabled;
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (GetGUIThreadInfo(testThread_, &gui)) seen.capture = gui.hwndCapture;
    seen_.push_back(seen);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(box); }, std::max(left(), 0));
  }
}

// ---- ListFolder

void ListFolder::WriteList(const char* name, const std::vector<std::string>& utf8Lines) {
  std::ofstream out(Path() / name, std::ios::binary);
  for (const std::string& line : utf8Lines)
    out << rtl::WideToCp1251(rtl::Utf8ToWide(line)) << "\r\n";
  ASSERT_TRUE(out.good()) << name;
}

// ---- ProgramTest

void ProgramTest::WriteTenWords() {
  dir_.WriteList("in1.txt", {"ж...знь", "маш...на", "ч...шка", "рощ...", "ч...до", "щ...ка",
                             "лыж...", "ч...йник", "ш...на", "пищ..."});
  dir_.WriteList("in2.txt", {"жизнь", "машина", "чашка", "роща", "чудо", "щука", "лыжи", "чайник",
                             "шина", "пища"});
}

void ProgramTest::Start(bool show) {
  // A fresh run's state: nothing loaded, nothing asked.
  Task = drill::ExerciseTask{};
  Lists = drill::WordLists{};
  gui::Application.CreateForm(Form1);
  gui::Application.CreateForm(Form2);
  if (show) {
    Form1->Show();
    Pump();
  }
}

void ProgramTest::TearDown() {
  gui::Application.DestroyForms();
  Form1 = nullptr;
  Form2 = nullptr;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

namespace {
bool loopTimedOut = false;
void CALLBACK EndStuckLoop(HWND, UINT, UINT_PTR, DWORD) {
  loopTimedOut = true;
  gui::Application.Terminate();
}
}  // namespace

bool ProgramTest::RunUntilTerminated() {
  loopTimedOut = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 5000, EndStuckLoop);
  gui::Application.Run();
  KillTimer(nullptr, timer);
  return gui::Application.Terminated() && !loopTimedOut;
}

void ProgramTest::Pump() {
  // Until nothing waits, so that messages posted while serving are served too.
  for (int round = 0; round < 100; ++round) {
    gui::Application.ProcessMessages();
    if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) break;
  }
}

void ProgramTest::Key(WPARAM vk, bool ctrl, bool shift, bool alt) {
  BYTE state[256];
  GetKeyboardState(state);
  BYTE saved[256];
  memcpy(saved, state, sizeof state);
  if (ctrl) state[VK_CONTROL] = 0x80;
  if (shift) state[VK_SHIFT] = 0x80;
  if (alt) state[VK_MENU] = 0x80;
  SetKeyboardState(state);
  testing_support::PostKey(GetFocus(), static_cast<UINT>(vk), alt);
  Pump();
  SetKeyboardState(saved);
}

void ProgramTest::Type(const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(GetFocus(), WM_CHAR, ch, 1);
  Pump();
}

void ProgramTest::Click(gui::TButton* button) {
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  Pump();
}

std::wstring ProgramTest::RightAnswer() const {
  std::string shown = rtl::WideToCp1251(Form1->Label1->Caption());
  for (int k = 1; k <= Lists.WordCount; ++k) {
    if (Lists.GappedWords[k] != shown) continue;
    size_t gap = shown.find('.');
    const std::string& right = Lists.CorrectWords[k];
    return rtl::Cp1251ToWide(right.substr(gap, right.size() - (shown.size() - 3)));
  }
  ADD_FAILURE() << "the word on show is not in the lists";
  return L"";
}

void ProgramTest::Answer(const std::wstring& text) {
  Type(text);
  Key(VK_RETURN);
}
