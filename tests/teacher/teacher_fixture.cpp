#include "teacher_fixture.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>

#include "gui/application.h"
#include "support/sample_words.h"
#include "rtl/utf16.h"
#include "support/windows.h"

namespace fs = std::filesystem;
using testing_support::Answers;

const std::vector<std::wstring> TenWords =
    testing_support::Spelled(testing_support::TenMarkedWords());

std::string TenWordsGapped() {
  return testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords()));
}

// ---- TeacherTest

TeacherTest::TeacherTest() : dir_(scratch_.Path()) {
  // The record of the files the window had open is the test's own.
  SetEnvironmentVariableW(L"LOCALAPPDATA", local_.Path().c_str());
}

void TeacherTest::Start() {
  gui::Application.CreateForm(ListsForm);
  ListsForm->Show();
  Pump();
}

void TeacherTest::TearDown() {
  WindowTest::TearDown();
  ListsForm = nullptr;
}

bool TeacherTest::OpenWordsFile(const std::wstring& path) {
  return ListsForm->Do([&](lists::TeacherSession& s) {
    return lists::TeacherSessionPeer{s}.OpenFile(rtl::WideToUtf8(path));
  });
}

bool TeacherTest::SaveWordsFile(const std::wstring& path) {
  return ListsForm->Do([&](lists::TeacherSession& s) {
    return lists::TeacherSessionPeer{s}.SaveFile(rtl::WideToUtf8(path));
  });
}

bool TeacherTest::OpenDocument(const std::wstring& path) {
  return ListsForm->Do([&](lists::TeacherSession& s) {
    return lists::TeacherSessionPeer{s}.OpenDocument(rtl::WideToUtf8(path));
  });
}

void TeacherTest::SetFolder(const std::wstring& folder) {
  ListsForm->Do([&](lists::TeacherSession& s) {
    lists::TeacherSessionPeer{s}.SetFolder(rtl::WideToUtf8(folder));
  });
}

void TeacherTest::ClickRow(int row) {
  HWND list = ListsForm->Findings->Handle();
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2);
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  Pump();
}

std::vector<std::vector<std::wstring>> TeacherTest::Rows() {
  std::vector<std::vector<std::wstring>> rows;
  gui::TListView* list = ListsForm->Findings;
  for (int i = 0; i < list->RowCount(); ++i)
    rows.push_back({list->CellText(i, 0), list->CellText(i, 1), list->CellText(i, 2)});
  return rows;
}

int TeacherTest::RowOfLine(int line) {
  const std::wstring number = std::to_wstring(line);
  const auto rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == number) return static_cast<int>(i);
  return -1;
}

std::optional<std::vector<std::wstring>> TeacherTest::LineRow(int line) {
  const int row = RowOfLine(line);
  if (row < 0) return std::nullopt;
  return Rows()[static_cast<size_t>(row)];
}

std::wstring LatinLetters(std::wstring text, const std::vector<std::wstring>& names) {
  for (const std::wstring& name : names)
    for (size_t at; !name.empty() && (at = text.find(name)) != std::wstring::npos;)
      text.erase(at, name.size());
  std::wstring latin;
  for (wchar_t c : text)
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) latin += c;
  return latin;
}

FileDialogFiller::FileDialogFiller(std::wstring path, int boxAnswer)
    : thread_([this, path, boxAnswer] { Fill(path, boxAnswer); }) {}

FileDialogFiller::~FileDialogFiller() {
  Wait();
}

void FileDialogFiller::Wait() {
  if (thread_.joinable()) thread_.join();
}

void FileDialogFiller::Fill(const std::wstring& path, int boxAnswer) {
  const DWORD self = GetCurrentProcessId();
  HWND dialog = nullptr;
  if (!testing_support::WaitFor(
          [&] { return (dialog = testing_support::FindVisible(self, L"#32770")) != nullptr; },
          5000))
    return;
  Answers(dialog);
  title_ = testing_support::Text(dialog);
  // The name field: cmb13 on Windows, edt1 under Wine.
  if (!SetDlgItemTextW(dialog, 0x47C, path.c_str())) SetDlgItemTextW(dialog, 0x480, path.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  if (!testing_support::WaitFor([&] { return !IsWindow(dialog); }, 5000)) {
    for (int i = 0; i < 20 && !testing_support::WaitFor([&] { return !IsWindow(dialog); }, 1000);
         ++i)
      PostMessageW(testing_support::FindVisible(self, L"#32770"), WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (!boxAnswer) return;
  HWND next = nullptr;
  if (testing_support::WaitFor(
          [&] { return (next = testing_support::FindVisible(self, L"#32770")) != nullptr; },
          5000)) {
    Answers(next);
    box_ = testing_support::Text(GetDlgItem(next, 0xFFFF));
    PostMessageW(next, WM_COMMAND, static_cast<WPARAM>(boxAnswer), 0);
  }
}

fs::path TeacherTest::Path(const char* name) const {
  return dir_ / W(name);
}

void TeacherTest::WriteBytes(const char* name, const std::string& bytes) const {
  std::ofstream out(Path(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TeacherTest::ReadBytes(const char* name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
