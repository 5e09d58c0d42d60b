// Measures how soon the teachers' window shows the findings of a list after
// a keystroke: a character is posted to the words field, served by the
// program's own loop, and the time runs until the findings list has been
// repainted with the new rows. Keystrokes alternate between typing a letter
// at the end of a line and taking it back, at lines spread over the list.
// With LINES, the file's lines are repeated to that many, as a long text
// pasted in, and the same keystrokes are timed in a bare edit control of the
// words field's size, font and text, as the floor of what a keystroke costs.
//   teacher_bench RUNS WORDSFILE [LINES]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/application.h"
#include "lists/files/files.h"
#include "lists/session/word_sheet.h"
#include "lists/session/words_document.h"
#include "lists/window/lists_form.h"
#include "lists/words/file_errors.h"
#include "rtl/utf16.h"

using lists::window::ListsForm;

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

// The text's lines over and over, to lines lines in all, CR LF after each.
std::string Repeated(const std::string& text, int lines) {
  std::vector<std::string> own;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    own.push_back(line);
    from = end + 1;
  }
  std::string out;
  for (int i = 0; i < lines && !own.empty(); ++i)
    out += own[static_cast<size_t>(i) % own.size()] + "\r\n";
  return out;
}

// The text put in as a paste puts it, over all that was there: an edit of the
// field's, with its undo, and not a new text as a file opened sets it.
void Paste(HWND field, const std::wstring& text) {
  SendMessageW(field, EM_SETSEL, 0, -1);
  SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// A letter typed at the end of a line, then taken back, at lines spread over
// the text: the i-th of them in the edit control words.
void PlaceKeystroke(HWND words, int i, int lines) {
  const int line = (i / 2 * 37) % std::max(lines - 1, 1);
  const LRESULT start = SendMessageW(words, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  const LRESULT length = SendMessageW(words, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  const LRESULT end = start + length;
  if (i % 2 == 0) SendMessageW(words, EM_SETSEL, static_cast<WPARAM>(end), end);
}

WPARAM Keystroke(int i) {
  return i % 2 == 0 ? L'\x0430' : L'\b';
}

void PrintTimes(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s, %zu keystrokes: median %.2f ms, 90th %.2f ms, max %.2f ms\n", what, times.size(),
              times[times.size() / 2], times[times.size() * 9 / 10], times.back());
}

// The same keystrokes in an edit control of the words field's size, style and
// font, with the same text, alone in a window of its own: nothing listens.
std::vector<double> BareEditTimes(int runs, const std::wstring& text) {
  HWND field = ListsForm->Words->Handle();
  RECT box;
  GetWindowRect(field, &box);
  HWND frame = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, box.left, box.top,
                               box.right - box.left, box.bottom - box.top, nullptr, nullptr,
                               nullptr, nullptr);
  HWND edit = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | static_cast<DWORD>(GetWindowLongW(field, GWL_STYLE) & 0xFFFF) |
          WS_VSCROLL | WS_HSCROLL,
      0, 0, box.right - box.left, box.bottom - box.top, frame, nullptr, nullptr, nullptr);
  SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(field, WM_GETFONT, 0, 0)), TRUE);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  Paste(edit, text);
  SetFocus(edit);
  gui::Application.ProcessMessages();
  UpdateWindow(edit);
  const int lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    PlaceKeystroke(edit, i, lines);
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    PostMessageW(edit, WM_CHAR, Keystroke(i), 1);
    gui::Application.ProcessMessages();
    UpdateWindow(edit);
    QueryPerformanceCounter(&t1);
    times.push_back(Milliseconds(t0, t1));
  }
  DestroyWindow(frame);
  return times;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: teacher_bench RUNS WORDSFILE [LINES]\n");
    return 2;
  }
  const int repeatTo = argc > 3 ? _wtoi(argv[3]) : 0;
  const int runs = _wtoi(argv[1]);
  std::string bytes;
  lists::files::FileError error;
  if (!lists::files::ReadInput(rtl::WideToUtf8(argv[2]), bytes, error)) {
    std::fprintf(stderr, "%s\n", lists::FileErrorText(error).c_str());
    return 2;
  }

  gui::Application.Initialize();
  gui::Application.CreateForm(ListsForm);
  ListsForm->Show();
  gui::Application.ProcessMessages();
  std::string words = lists::WordsFromFile(bytes);
  if (repeatTo > 0) words = Repeated(words, repeatTo);
  if (repeatTo > 0) {
    Paste(ListsForm->Words->Handle(), rtl::Utf8ToWide(words));
  } else {
    ListsForm->Words->SetText(rtl::Utf8ToWide(words));
  }
  gui::Application.ProcessMessages();
  UpdateWindow(ListsForm->Findings->Handle());
  const int lines = ListsForm->Words->LineCount();
  std::printf("%zu bytes read, %d lines; %d words, %zu rows: %s\n", bytes.size(), lines,
              ListsForm->Session().Sheet().made.wordCount, ListsForm->Session().Sheet().rows.size(),
              ListsForm->Session().Sheet().summary.c_str());

  HWND field = ListsForm->Words->Handle();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    PlaceKeystroke(field, i, lines);
    const size_t rowsBefore = ListsForm->Session().Sheet().rows.size();
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    PostMessageW(field, WM_CHAR, Keystroke(i), 1);
    gui::Application.ProcessMessages();
    UpdateWindow(ListsForm->Findings->Handle());
    QueryPerformanceCounter(&t1);
    times.push_back(Milliseconds(t0, t1));
    if (ListsForm->Session().Sheet().rows.empty() || rowsBefore == 0) return 1;
  }
  // The part of it that is the checks themselves, without the window.
  const std::string text = rtl::WideToUtf8(ListsForm->Words->Text());
  std::vector<double> review;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    const lists::WordSheet sheet = lists::ReviewWords(text, "words");
    QueryPerformanceCounter(&t1);
    review.push_back(Milliseconds(t0, t1));
  }
  std::vector<double> handler;
  const std::wstring shown = ListsForm->Words->Text();
  for (int i = 0; i < runs; ++i) {
    // A letter at the end of a line in the middle, then taken back, set
    // without a notification: the handler has a change of one row to review.
    std::wstring next = shown;
    if (i % 2 == 0) next.insert(shown.find(L"\r\n", shown.size() / 2), L"\x0430");
    SetWindowTextW(field, next.c_str());
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    ListsForm->Words->OnChange();
    QueryPerformanceCounter(&t1);
    handler.push_back(Milliseconds(t0, t1));
  }
  std::vector<double> refresh;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    ListsForm->Findings->Refresh();
    QueryPerformanceCounter(&t1);
    refresh.push_back(Milliseconds(t0, t1));
  }
  std::sort(refresh.begin(), refresh.end());
  std::printf("the list's new row count alone, %d runs: median %.2f ms\n", runs,
              refresh[refresh.size() / 2]);
  std::sort(handler.begin(), handler.end());
  std::printf(
      "the window's refresh (the words' OnChange, one row changed, no painting), %d runs: median "
      "%.2f ms\n",
      runs, handler[handler.size() / 2]);
  std::sort(review.begin(), review.end());
  std::printf("the checks alone (ReviewWords), %d runs: median %.2f ms, max %.2f ms\n", runs,
              review[review.size() / 2], review.back());
  PrintTimes("keystroke to repainted findings", times);
  if (repeatTo > 0) {
    const std::vector<double> bare = BareEditTimes(runs, ListsForm->Words->Text());
    PrintTimes("the same keystrokes in a bare edit control", bare);
    std::sort(times.begin(), times.end());
    std::vector<double> sortedBare = bare;
    std::sort(sortedBare.begin(), sortedBare.end());
    std::printf("ratio of medians %.2f\n",
                times[times.size() / 2] / sortedBare[sortedBare.size() / 2]);
  }
  // The words typed here are the bench's own: no rescue copy stays behind.
  ListsForm->Session().Unsaved().GiveUp();
  gui::Application.DestroyForms();
  return 0;
}
