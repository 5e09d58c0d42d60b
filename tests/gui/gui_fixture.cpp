#include "gui_fixture.h"

#include <chrono>
#include <fstream>

#include "rtl/utf16.h"
#include "remote.h"
#include "rtl/codepage.h"

namespace fs = std::filesystem;

std::wstring W(const char* utf8) {
  return rtl::Utf8ToWide(utf8);
}

// ---- BoxWatcher

BoxWatcher::BoxWatcher(int expected, int timeoutMs)
    : thread_([this, expected, timeoutMs] { Watch(expected, timeoutMs); }) {}

BoxWatcher::~BoxWatcher() {
  Wait();
}

const std::vector<BoxSeen>& BoxWatcher::Wait() {
  if (!joined_) {
    // The box's modal loop runs on the test thread; keep serving it while waiting.
    while (!done_) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    thread_.join();
    joined_ = true;
  }
  return seen_;
}

namespace {

BOOL CALLBACK CountButtons(HWND hwnd, LPARAM lp) {
  wchar_t cls[16];
  if (GetClassNameW(hwnd, cls, 16) && lstrcmpiW(cls, L"Button") == 0 && IsWindowVisible(hwnd))
    ++*reinterpret_cast<int*>(lp);
  return TRUE;
}

}  // namespace

void BoxWatcher::Watch(int expected, int timeoutMs) {
  struct Done {
    std::atomic<bool>& flag;
    ~Done() { flag = true; }
  } done{done_};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (static_cast<int>(seen_.size()) < expected && std::chrono::steady_clock::now() < deadline) {
    HWND box = FindVisible(GetCurrentProcessId(), L"#32770");
    if (!box) {
      Sleep(10);
      continue;
    }
    Sleep(50);  // let it finish showing
    BoxSeen seen;
    seen.caption = Text(box);
    seen.text = Text(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, CountButtons, reinterpret_cast<LPARAM>(&seen.buttons));
    // The icon's static is 20 on Windows; Wine numbers it 0x440.
    HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageW(box, 20, STM_GETICON, 0, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendDlgItemMessageW(box, 0x440, STM_GETICON, 0, 0));
    seen.errorIcon = icon && icon == LoadIconW(nullptr, IDI_ERROR);
    for (HWND form : {Form1 ? Form1->Handle() : nullptr, Form2 ? Form2->Handle() : nullptr}) {
      if (!form) continue;
      if (IsWindowVisible(form)) seen.anyFormVisible = true;
      if (IsWindowVisible(form) && IsWindowEnabled(form)) seen.anyFormEnabled = true;
    }
    seen_.push_back(seen);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    while (IsWindow(box) && std::chrono::steady_clock::now() < deadline) Sleep(10);
  }
}

// ---- ScratchDir

ScratchDir::ScratchDir() : old_(fs::current_path()) {
  static int counter = 0;
  dir_ = fs::temp_directory_path() /
         ("zhishi-gui-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::current_path(dir_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::current_path(old_, ec);
  fs::remove_all(dir_, ec);
}

void ScratchDir::WriteList(const char* name, const std::vector<std::string>& utf8Lines) {
  std::ofstream out(dir_ / name, std::ios::binary);
  for (const std::string& line : utf8Lines)
    out << rtl::WideToCp1251(rtl::Utf8ToWide(line)) << "\r\n";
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
  // Twice, with a pause, so that messages posted while serving are served too.
  for (int i = 0; i < 2; ++i) {
    gui::Application.ProcessMessages();
    Sleep(1);
  }
}

void ProgramTest::Key(WPARAM vk, bool ctrl, bool shift) {
  BYTE state[256];
  GetKeyboardState(state);
  BYTE saved[256];
  memcpy(saved, state, sizeof state);
  if (ctrl) state[VK_CONTROL] = 0x80;
  if (shift) state[VK_SHIFT] = 0x80;
  SetKeyboardState(state);
  HWND target = GetFocus();
  UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | (3u << 30));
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
