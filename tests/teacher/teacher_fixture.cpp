#include "teacher_fixture.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>

#include "gui/application.h"
#include "rtl/codepage.h"
#include "rtl/utf16.h"
#include "support/windows.h"

namespace fs = std::filesystem;

// None of them fits its gap with another letter.
const std::vector<std::wstring> TenWords{W("жираф"), W("машина"), W("чайник"), W("шило"),
                                         W("жизнь"), W("чугун"),  W("щавель"), W("кружить"),
                                         W("чудак"), W("шуба")};

std::string TenWordsGapped() {
  std::string bytes;
  for (const char* w : {"ж...раф", "маш...на", "ч...йник", "ш...ло", "ж...знь", "ч...гун",
                        "щ...вель", "круж...ть", "ч...дак", "ш...ба"})
    bytes += rtl::WideToCp1251(W(w)) + "\r\n";
  return bytes;
}

// ---- TeacherTest

TeacherTest::TeacherTest() : dir_(scratch_.Path()) {}

void TeacherTest::Start() {
  gui::Application.CreateForm(ListsForm);
  ListsForm->Show();
  Pump();
}

void TeacherTest::TearDown() {
  WindowTest::TearDown();
  ListsForm = nullptr;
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
