#include "gui_fixture.h"

#include <fstream>

#include "rtl/utf16.h"
#include "rtl/codepage.h"
#include "support/sample_words.h"

// ---- ListFolder

void ListFolder::WriteList(const char* name, const std::vector<std::string>& utf8Lines) {
  std::ofstream out(Path() / name, std::ios::binary);
  for (const std::string& line : utf8Lines)
    out << rtl::WideToCp1251(rtl::Utf8ToWide(line)) << "\r\n";
  ASSERT_TRUE(out.good()) << name;
}

// ---- ProgramTest

void ProgramTest::WriteTenWords() {
  using testing_support::ListFile, testing_support::WriteFile;
  const std::vector<std::wstring> words = testing_support::TenMarkedWords();
  WriteFile(dir_.Path() / "in1.txt", ListFile(testing_support::Gapped(words)));
  WriteFile(dir_.Path() / "in2.txt", ListFile(testing_support::Spelled(words)));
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
  WindowTest::TearDown();
  Form1 = nullptr;
  Form2 = nullptr;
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
