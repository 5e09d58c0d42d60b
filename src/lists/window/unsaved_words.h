#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "gui/handles.h"
#include "lists/library/words_document.h"

// However the program ends, no typed word is lost. Within a moment of the
// last change the unsaved words are in their rescue copy, which a kill, a
// crash or a forced shut-down leaves for the next start to offer back; a
// close asks first, and sign-out and shut-down are held while the words are
// unsaved, with a reason Windows shows.
class TUnsavedWords {
 public:
  // The rescue copy is written this long after the first change it holds,
  // so no later than this after the last one.
  static constexpr UINT kRescueDelayMs = 2000;

  // ask shows a box and returns the button; save saves the words, asking
  // where when they have no file yet, and says itself why it could not.
  TUnsavedWords(lists::WordsDocument& document,
                std::function<int(const std::wstring& text, UINT flags)> ask,
                std::function<bool()> save);
  void Attach(HWND window) { window_ = window; }

  // After every change of the words, or of whether they are saved.
  void Changed();
  // Asks whether to save changed words first; false when the teacher cancels
  // or the save fails.
  bool Settle();
  // The words are given up on purpose: the window closes with them unsaved.
  void GiveUp();
  // Offers the words an earlier run left in a rescue copy, when they differ;
  // true when the teacher takes them, which the document then holds.
  bool OfferRescue();

  // The session-end messages and the rescue timer; false for any other.
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // The reason sign-out and shut-down are held, "" when they are not.
  std::wstring BlockReason() const;

 private:
  LRESULT QueryEndSession(LPARAM reason);
  void KeepNow(lists::Flush flush = lists::Flush::No);
  bool Offer(const lists::WordsDocument::Rescued& found);
  void StopTimer();
  // The one place the block on sign-out and shut-down is made and let go.
  void Hold(bool hold);

  lists::WordsDocument& document_;
  std::function<int(const std::wstring&, UINT)> ask_;
  std::function<bool()> save_;
  HWND window_ = nullptr;
  bool timing_ = false;  // the rescue timer runs
  std::optional<gui::ShutdownBlock> block_;
};
