#include "lists/window/unsaved_words.h"

#include "lists/window/window_text.h"

using lists_window::FileNameOf;
using lists_window::W;

namespace {

constexpr UINT_PTR kRescueTimer = 0x5A31;

}  // namespace

TUnsavedWords::TUnsavedWords(lists::WordsDocument& document,
                             std::function<int(const std::wstring&, UINT)> ask,
                             std::function<bool()> save)
    : document_(document), ask_(std::move(ask)), save_(std::move(save)) {}

void TUnsavedWords::Changed() {
  if (document_.Modified()) {
    // Not put off by typing on: a teacher who never pauses is kept too.
    if (window_ && !timing_)
      timing_ = SetTimer(window_, kRescueTimer, kRescueDelayMs, nullptr) != 0;
    return;
  }
  // Saved, or typed back as they were: nothing to keep, nothing to hold up.
  GiveUp();
}

bool TUnsavedWords::Settle() {
  if (!document_.Modified()) return true;
  switch (ask_(W("Сохранить изменения?"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return save_();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void TUnsavedWords::StopTimer() {
  if (window_ && timing_) KillTimer(window_, kRescueTimer);
  timing_ = false;
}

void TUnsavedWords::GiveUp() {
  StopTimer();
  document_.DropRescue();
  Hold(false);
}

void TUnsavedWords::KeepNow(lists::Flush flush) {
  StopTimer();
  // Nothing can be said now if it fails: the words are still in the window,
  // and the next change tries again.
  document_.KeepRescue(flush);
}

bool TUnsavedWords::OfferRescue() {
  for (const lists::WordsDocument::Rescued& found : document_.FindRescue())
    if (Offer(found)) return true;
  return false;
}

bool TUnsavedWords::Offer(const lists::WordsDocument::Rescued& rescued) {
  const lists::WordsDocument::Rescued* found = &rescued;
  const std::wstring rescue = W(found->path);
  // A copy in the teacher's own folder is named whole: it is not beside the words.
  const std::wstring name = found->path == document_.RescuePath() ? FileNameOf(rescue) : rescue;
  const std::wstring file = FileNameOf(W(document_.Path()));
  const std::wstring text =
      (file.empty()
           ? W("В прошлый раз программа закрылась, а слова в этом окне не были сохранены. "
               "Они остались в файле «") +
                 name + W("».\n\n«Да» — показать эти слова здесь.\n«Нет» — не показывать их.")
           : W("В прошлый раз программа закрылась, а изменения в файле «") + file +
                 W("» не были сохранены. Слова остались в файле «") + name +
                 W("».\n\n«Да» — показать эти слова вместо сохранённых.\n«Нет» — оставить «") +
                 file + W("» как есть.")) +
      W("\n\nФайл «") + name +
      W("» будет удалён, когда вы сохраните показанные слова; иначе он останется в папке.");
  if (ask_(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  document_.TakeRescue(*found);
  return true;
}

// Sign-out, shut-down and restart, and an installer's request to close the
// program (ENDSESSION_CLOSEAPP, from the Restart Manager) are all held while
// the words are unsaved: the teacher comes back and answers the usual
// question. The program does not register to be restarted, so closing it on
// the installer's word would drop the words. Whatever follows, the words are
// in their rescue copy first: a forced end sends nothing more.
LRESULT TUnsavedWords::QueryEndSession(LPARAM reason) {
  if (!document_.Modified()) {
    Hold(false);
    return TRUE;
  }
  KeepNow(lists::Flush::Yes);
  if (reason & ENDSESSION_CRITICAL) return TRUE;
  Hold(true);
  return FALSE;
}

bool TUnsavedWords::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_QUERYENDSESSION:
      result = QueryEndSession(lp);
      return true;
    case WM_ENDSESSION:
      if (wp && document_.Modified()) KeepNow(lists::Flush::Yes);
      result = 0;
      return true;
    case WM_TIMER:
      if (wp != kRescueTimer) return false;
      KeepNow();
      result = 0;
      return true;
  }
  return false;
}

void TUnsavedWords::Hold(bool hold) {
  if (!hold) {
    block_.reset();
  } else if (!block_ && window_) {
    block_.emplace(window_, W("Слова в окне «Списки слов для тренажёра» не сохранены. "
                              "Вернитесь в окно и сохраните их или откажитесь от них"));
  }
}

std::wstring TUnsavedWords::BlockReason() const {
  return block_ ? block_->Reason() : std::wstring();
}
