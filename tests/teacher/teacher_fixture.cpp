#include "teacher_fixture.h"

#include <commctrl.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "gui/application.h"
#include "rtl/codepage.h"
#include "rtl/utf16.h"
#include "support/windows.h"

namespace fs = std::filesystem;
using testing_support::FindVisible;
using testing_support::Text;

std::wstring W(const char* utf8) {
  return rtl::Utf8ToWide(utf8);
}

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

// ---- BoxAnswerer

BoxAnswerer::BoxAnswerer(std::vector<int> answers, int timeoutMs)
    : answers_(std::move(answers)), thread_([this, timeoutMs] { Watch(timeoutMs); }) {}

BoxAnswerer::~BoxAnswerer() {
  Wait();
}

const std::vector<BoxSeen>& BoxAnswerer::Wait() {
  if (!joined_) {
    testing_support::ServeMessagesUntil(done_);
    thread_.join();
    joined_ = true;
  }
  return seen_;
}

void BoxAnswerer::Watch(int timeoutMs) {
  struct Done {
    std::atomic<bool>& flag;
    ~Done() { flag = true; }
  } done{done_};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (seen_.size() < answers_.size() && std::chrono::steady_clock::now() < deadline) {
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
    const int answer = answers_[seen_.size()];
    seen_.push_back(seen);
    PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    while (IsWindow(box) && std::chrono::steady_clock::now() < deadline) Sleep(10);
  }
}

// ---- TeacherTest

TeacherTest::TeacherTest() : dir_(scratch_.Path()) {}

void TeacherTest::Start() {
  gui::Application.CreateForm(ListsForm);
  ListsForm->Show();
  Pump();
}

void TeacherTest::TearDown() {
  gui::Application.DestroyForms();
  ListsForm = nullptr;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void TeacherTest::Pump() {
  for (int i = 0; i < 2; ++i) {
    gui::Application.ProcessMessages();
    Sleep(1);
  }
}

void TeacherTest::Key(WPARAM vk, bool ctrl, bool shift) {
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

void TeacherTest::AltLetter(wchar_t letter) {
  BYTE state[256];
  GetKeyboardState(state);
  BYTE saved[256];
  memcpy(saved, state, sizeof state);
  state[VK_MENU] = 0x80;
  SetKeyboardState(state);
  PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 | (1u << 29));
  Pump();
  SetKeyboardState(saved);
}

void TeacherTest::Type(const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(GetFocus(), WM_CHAR, ch, 1);
  Pump();
}

void TeacherTest::TypeLines(const std::vector<std::wstring>& lines) {
  for (const std::wstring& line : lines) {
    Type(line);
    Key(VK_RETURN);
  }
}

void TeacherTest::Click(gui::TButton* button) {
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  Pump();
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
