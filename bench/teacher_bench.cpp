// Measures how soon the teachers' window shows the findings of a 200-word
// list after a keystroke: a character is posted to the words field, served by
// the program's own loop, and the time runs until the findings list has been
// repainted with the new rows. Keystrokes alternate between typing a letter
// at the end of a line and taking it back, at lines spread over the list.
//   teacher_bench RUNS WORDSFILE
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

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: teacher_bench RUNS WORDSFILE\n");
    return 2;
  }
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
  ListsForm->Words->SetText(rtl::Utf8ToWide(lists::WordsFromFile(bytes)));
  gui::Application.ProcessMessages();
  UpdateWindow(ListsForm->Findings->Handle());
  std::printf("%zu bytes read; %d words, %zu rows: %s\n", bytes.size(),
              ListsForm->Session().Sheet().made.wordCount, ListsForm->Session().Sheet().rows.size(),
              ListsForm->Session().Sheet().summary.c_str());

  HWND words = ListsForm->Words->Handle();
  const int lines = ListsForm->Words->LineCount();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    // The end of a line somewhere in the list.
    const int line = (i / 2 * 37) % std::max(lines - 1, 1);
    const LRESULT start = SendMessageW(words, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    const LRESULT length = SendMessageW(words, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    const LRESULT end = start + length;
    if (i % 2 == 0) SendMessageW(words, EM_SETSEL, static_cast<WPARAM>(end), end);
    const size_t rowsBefore = ListsForm->Session().Sheet().rows.size();
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    PostMessageW(words, WM_CHAR, i % 2 == 0 ? L'\x0430' : L'\b', 1);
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
    SetWindowTextW(words, next.c_str());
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
  std::sort(times.begin(), times.end());
  std::printf(
      "keystroke to repainted findings, %d keystrokes: median %.2f ms, 90th %.2f ms, max %.2f ms\n",
      runs, times[times.size() / 2], times[times.size() * 9 / 10], times.back());
  // The words typed here are the bench's own: no rescue copy stays behind.
  ListsForm->Session().Unsaved().GiveUp();
  gui::Application.DestroyForms();
  return 0;
}
