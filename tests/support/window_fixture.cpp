/*
 * Drives the program's windows from inside the test process and answers the message boxes they
 * open. A modal box holds up the test thread, so BoxAnswerer runs a second thread that finds each
 * box, records it and posts the answer, while Wait serves the test thread's messages. The two
 * threads meet through the flags done_ and stop_; seen_ has no lock and is handed over by the
 * join. WindowTest posts or sends input to the focused control or a button, then pumps the real
 * loop until nothing waits.
 */
#include "support/window_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "gui/application.h"
#include "gui/controls.h"
#include "rtl/utf16.h"
#include "support/windows.h"

namespace testing_support {

std::wstring W(const char* utf8) {
  return rtl::Utf8ToWide(utf8);
}

// ---- BoxAnswerer

BoxAnswerer::BoxAnswerer(std::vector<int> answers, int timeoutMs)
    : answers_(std::move(answers)),
      testThread_(GetCurrentThreadId()),
      application_(gui::Application.Handle()),
      thread_([this, timeoutMs] { Watch(timeoutMs); }) {}

// Joining is a must here: a std::thread destroyed while still joinable ends the whole program. A
// test that never called Wait therefore waits here, until the answers are used up or the time is
// out.
BoxAnswerer::~BoxAnswerer() {
  Wait();
}

// The join comes before seen_ is read, since the watching thread appends to it until it ends.
// After the first call joined_ is set, and later calls return the same list at once.
const std::vector<BoxSeen>& BoxAnswerer::Wait() {
  if (!joined_) {
    ServeMessagesUntil(done_);
    thread_.join();
    joined_ = true;
  }
  return seen_;
}

const std::vector<BoxSeen>& BoxAnswerer::WaitUntilQuiet() {
  if (!joined_) {
    // A message posted to this thread comes back after all posted before it;
    // a box that one of those opens is modal, so it is answered before then.
    const UINT quiet = RegisterWindowMessageW(L"ZhishiTestQuiet");
    // One marker is not enough, as messages served before it may post others behind it. A round
    // whose marker leaves the queue empty ends the loop; the cap of 100 stops it when messages
    // keep posting more, as a repeating chain would.
    for (int round = 0; round < 100; ++round) {
      PostThreadMessageW(GetCurrentThreadId(), quiet, 0, 0);
      MSG msg;
      int got;
      while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0 &&
             !(msg.hwnd == nullptr && msg.message == quiet)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (got == 0) {
        // GetMessageW took the quit message out of the queue, so it is posted again with its exit
        // code.
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the test to see
        break;
      }
      if (HIWORD(GetQueueStatus(QS_ALLPOSTMESSAGE | QS_SENDMESSAGE)) == 0) break;
    }
    // Set only now, when whatever the queue held has run; set earlier, the watcher could leave
    // before a late box opened and nobody would answer it.
    stop_ = true;
  }
  return Wait();
}

namespace {

// The program's own top-level windows beside the box: every one of the test
// thread but the box and the application window.
struct Forms {
  HWND box, application;
  bool visible = false, enabled = false;
};

// Returns TRUE in every case, so the enumeration reaches all the thread's windows. One enabled
// form is enough to set enabled, even if the others are disabled.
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

void BoxAnswerer::Watch(int timeoutMs) {
  // Sets done_ on each way out of the function, the break included; without it Wait would serve
  // messages for ever.
  struct Done {
    std::atomic<bool>& flag;
    ~Done() { flag = true; }
  } done{done_};
  // One deadline covers all the boxes together: with 5000 ms, a first box that takes 3000 leaves
  // 2000 for the rest. left() stops at 0 and never goes negative.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto left = [&] {
    return std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now())
                                            .count()));
  };
  while (seen_.size() < answers_.size() && left() > 0 && !stop_) {
    HWND box = nullptr;
    if (!WaitFor(
            [&] {
              return stop_ || (box = FindVisible(GetCurrentProcessId(), L"#32770")) != nullptr;
            },
            left()) ||
        !box)
      break;
    // Shown is not yet finished: the buttons come last.
    WaitFor([&] { return CountChildren(box, L"Button") > 0; }, left());
    BoxSeen seen;
    seen.caption = Text(box);
    seen.text = Text(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    seen.buttons = CountChildren(box, L"Button");
    GetWindowRect(box, &seen.rect);
    RECT client;
    GetClientRect(box, &client);
    // The client rectangle goes to screen coordinates, the ones GetWindowRect gives for the
    // buttons below.
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (int id : {IDOK, IDYES, IDNO, IDCANCEL})
      if (HWND button = GetDlgItem(box, id); button && IsWindowVisible(button)) {
        seen.labels.push_back({id, Text(button)});
        RECT r, common;
        GetWindowRect(button, &r);
        // A button lies wholly inside when its intersection with the client area equals the button
        // itself. One that sticks out turns the flag false for good.
        seen.buttonsWhole =
            seen.buttonsWhole && IntersectRect(&common, &r, &client) && EqualRect(&common, &r);
      }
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
    // Read before the push, so the first box gets answers_[0] and the second answers_[1]; the
    // loop's condition keeps the index in range.
    const int answer = answers_[seen_.size()];
    seen_.push_back(seen);
    PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    // The next search must not start while this box still stands, or it would be found again,
    // recorded twice and given the next box's answer.
    WaitFor([&] { return !IsWindow(box); }, left());
  }
}

// ---- WindowTest

void WindowTest::TearDown() {
  gui::Application.DestroyForms();
  // Leftovers are taken out without being dispatched, as their forms are gone; a quit message
  // among them would otherwise end the next test's loop.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void WindowTest::Pump() {
  // Until nothing waits, so that messages posted while serving are served too.
  for (int round = 0; round < 100; ++round) {
    gui::Application.ProcessMessages();
    if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) break;
  }
}

namespace {

// Holds the modifiers in this thread's keyboard state while it lives, as the
// keyboard would while a key is pressed with them.
class HeldModifiers {
 public:
  HeldModifiers(bool ctrl, bool shift, bool alt) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    // The high bit marks a key as down; the other keys keep the state they had.
    if (ctrl) state[VK_CONTROL] = 0x80;
    if (shift) state[VK_SHIFT] = 0x80;
    if (alt) state[VK_MENU] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldModifiers() { SetKeyboardState(saved_); }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  BYTE saved_[256];
};

}  // namespace

void WindowTest::Key(WPARAM vk, bool ctrl, bool shift, bool alt) {
  // Must outlive Pump: the posted key is handled there, and a handler that asks for Ctrl or Shift
  // reads the state of that moment.
  const HeldModifiers held(ctrl, shift, alt);
  PostKey(GetFocus(), static_cast<UINT>(vk), alt);
  Pump();
}

void WindowTest::AltLetter(wchar_t letter) {
  const HeldModifiers held(false, false, true);
  constexpr LPARAM kOneRepeat = 1, kAltHeld = LPARAM{1} << 29;
  PostMessageW(GetFocus(), WM_SYSCHAR, letter, kOneRepeat | kAltHeld);
  Pump();
}

void WindowTest::Type(const std::wstring& text) {
  // Nothing is served before the loop ends, so every letter goes to the window that had the focus
  // at the start.
  for (wchar_t ch : text) PostMessageW(GetFocus(), WM_CHAR, ch, 1);
  Pump();
}

void WindowTest::TypeLines(const std::vector<std::wstring>& lines) {
  for (const std::wstring& line : lines) {
    Type(line);
    Key(VK_RETURN);
  }
}

void WindowTest::Click(gui::TButton* button) {
  // Sent, not posted: if the click opens a modal box, the call returns only once the box is
  // closed, so a BoxAnswerer has to be watching beforehand.
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  Pump();
}

}  // namespace testing_support
