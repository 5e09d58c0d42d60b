#pragma once

// What the in-process tests of both windows, the drill's and the teachers',
// share: message boxes watched and answered from a second thread, and a
// fixture that drives a form through the real message loop as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gui {
class TButton;
}

namespace testing_support {

// The program's own texts are UTF-8 literals; the windows speak UTF-16.
std::wstring W(const char* utf8);

// What a test saw of one message box while it was open.
struct BoxSeen {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  int buttons = 0;
  bool errorIcon = false;
  bool anyFormVisible = false;
  bool anyFormEnabled = false;
  HWND capture = nullptr;  // the test thread's mouse capture while the box was up
  // The visible buttons by id (IDOK, IDYES, IDNO, IDCANCEL) and caption.
  std::vector<std::pair<int, std::wstring>> labels;
  RECT rect{};               // the box on the screen, its frame and title bar included
  bool buttonsWhole = true;  // every visible button inside the box's client area
};

// Watches from a second thread for the message boxes of this process, records
// each and answers it with the next of the given buttons (IDOK, IDYES, IDNO,
// IDCANCEL), as a user would. The thread knows the windows only by handle:
// the test thread may be creating the forms meanwhile.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<int> answers, int timeoutMs = 5000);
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  // Serves the test thread's messages until every answer was given or the
  // time ran out; the boxes seen.
  const std::vector<BoxSeen>& Wait();
  // Serves the test thread's messages until none waits, those that serving
  // them posts included, then stops watching; the boxes seen. For a box that
  // must not come: whatever would open it has run by then.
  const std::vector<BoxSeen>& WaitUntilQuiet();

 private:
  void Watch(int timeoutMs);
  const std::vector<int> answers_;
  const DWORD testThread_;
  const HWND application_;
  std::vector<BoxSeen> seen_;
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  bool joined_ = false;
  std::thread thread_;  // last: it starts watching at once
};

// Error boxes, each pressed OK.
class BoxWatcher : public BoxAnswerer {
 public:
  explicit BoxWatcher(int expected = 1, int timeoutMs = 5000)
      : BoxAnswerer(std::vector<int>(static_cast<std::size_t>(expected), IDOK), timeoutMs) {}
};

// A form of ours driven through the real loop. The window fixtures derive
// from it, build their forms in Start and let them go in TearDown.
class WindowTest : public testing::Test {
 protected:
  // Destroys every form and drops what is left in the queue.
  void TearDown() override;

  // Serves the messages waiting in the queue, and those that serving them
  // posts, until nothing waits.
  static void Pump();
  // A key through the real loop: posted to the focused window, with the
  // modifiers held; with Alt as the system sends it, a system key.
  static void Key(WPARAM vk, bool ctrl = false, bool shift = false, bool alt = false);
  // An underlined letter with Alt, as the keyboard's translation delivers it.
  static void AltLetter(wchar_t letter);
  // Characters typed into the focused window.
  static void Type(const std::wstring& text);
  // Types the lines, each followed by Enter, into the focused window.
  static void TypeLines(const std::vector<std::wstring>& lines);
  static void Click(gui::TButton* button);
  static HWND Focus() { return GetFocus(); }
};

}  // namespace testing_support
