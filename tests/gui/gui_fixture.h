#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "form_descriptions.h"
#include "gui/application.h"
#include "support/scratch_dir.h"
#include "support/windows.h"

// What a test saw of one error box while it was open.
struct BoxSeen {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  int buttons = 0;
  bool errorIcon = false;
  bool anyFormVisible = false;
  bool anyFormEnabled = false;
  HWND capture = nullptr;  // the test thread's mouse capture while the box was up
};

// Watches from a second thread for error boxes of this process, records each
// and presses its OK button, as a user would. The thread knows the windows
// only by handle: the test thread may be creating the forms meanwhile.
class BoxWatcher {
 public:
  explicit BoxWatcher(int expected = 1, int timeoutMs = 5000);
  ~BoxWatcher();
  // Waits until the expected boxes were seen or the time ran out.
  const std::vector<BoxSeen>& Wait();

 private:
  void Watch(int expected, int timeoutMs);
  const DWORD testThread_;
  const HWND application_;
  std::vector<BoxSeen> seen_;
  std::atomic<bool> done_{false};
  std::thread thread_;
  bool joined_ = false;
};

// A scratch folder as the current directory, holding the given list files.
class ListFolder : public testing_support::ScratchDir {
 public:
  // Writes a list file from UTF-8 lines, as Windows-1251 with CR LF.
  void WriteList(const char* name, const std::vector<std::string>& utf8Lines);
};

// The program's two windows, built as start-up builds them, in a scratch folder.
class ProgramTest : public testing::Test {
 protected:
  void TearDown() override;
  // Creates Form1 and Form2 (the lists must be written first) and shows Form1.
  void Start(bool show = true);
  // Serves the messages waiting in the queue.
  static void Pump();
  // A key through the real loop: posted to the focused window, with the
  // modifiers held; with Alt as the system sends it, a system key.
  static void Key(WPARAM vk, bool ctrl = false, bool shift = false, bool alt = false);
  static void Type(const std::wstring& text);
  static void Click(gui::TButton* button);
  static HWND Focus() { return GetFocus(); }
  // Runs the program's own loop; false if it had not ended after five seconds.
  static bool RunUntilTerminated();
  // Answers the word on show rightly (or with the given text) and presses Enter.
  void Answer(const std::wstring& text);
  std::wstring RightAnswer() const;
  void WriteTenWords();

  ListFolder dir_;
};

std::wstring W(const char* utf8);
