#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lists/window/lists_form.h"
#include "support/scratch_dir.h"

// What a test saw of one message box, and the button it pressed there.
struct BoxSeen {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
};

// Watches from a second thread for the message boxes of this process and
// answers each with the next of the given buttons (IDOK, IDYES, IDNO, IDCANCEL),
// as a teacher would.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<int> answers, int timeoutMs = 5000);
  ~BoxAnswerer();
  // Serves the test thread's messages until every answer was given or the
  // time ran out; the boxes seen.
  const std::vector<BoxSeen>& Wait();

 private:
  void Watch(int timeoutMs);
  std::vector<int> answers_;
  std::vector<BoxSeen> seen_;
  std::atomic<bool> done_{false};
  std::thread thread_;
  bool joined_ = false;
};

// The teachers' window, built as the program builds it, in a scratch folder
// that is the current directory.
class TeacherTest : public testing::Test {
 protected:
  TeacherTest();
  void TearDown() override;
  void Start();
  static void Pump();
  static void Key(WPARAM vk, bool ctrl = false, bool shift = false);
  // An underlined letter with Alt, as the keyboard's translation delivers it.
  static void AltLetter(wchar_t letter);
  static void Type(const std::wstring& text);
  // Types the lines, each followed by Enter, into the focused window.
  static void TypeLines(const std::vector<std::wstring>& lines);
  static void Click(gui::TButton* button);
  // A mouse click on a row of the findings list.
  static void ClickRow(int row);
  // The rows of the findings list as a user reads them: number, gapped form, remark.
  static std::vector<std::vector<std::wstring>> Rows();

  // A file of the scratch folder; the name is UTF-8.
  std::filesystem::path Path(const char* name) const;
  void WriteBytes(const char* name, const std::string& bytes) const;
  std::string ReadBytes(const char* name) const;

  testing_support::ScratchDir scratch_;
  const std::filesystem::path& dir_;
};

std::wstring W(const char* utf8);
// Ten sound words and their in1.txt bytes (Windows-1251, CR LF).
extern const std::vector<std::wstring> TenWords;
std::string TenWordsGapped();
