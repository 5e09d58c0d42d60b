#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lists/session/session_places.h"
#include "lists/session/teacher_system.h"
#include "lists/session/words_document.h"
#include "lists/session/words_record.h"

// The promise that no typed word is lost however the program ends: changed
// words go to a rescue copy soon after the change and again before the
// session ends, sign-out waits while they are unsaved, and the record says
// where the next start finds them.
namespace lists {

// Finishes or clears what a killed run left in a folder of the teacher's.
void Tidy(const std::string& folder, const FileOps& ops);

class UnsavedWords {
 public:
  // The rescue copy is written this long after the first change it holds,
  // so no later than this after the last one.
  static constexpr unsigned kRescueDelayMs = 2000;

  UnsavedWords(System& system, WordsDocument& document, WordsRecord& record,
               const SessionPlaces& places, FileOps ops);

  // After every change of the words or of whether they are saved.
  void Changed();
  // The words are given up on purpose: no copy kept, nothing held up.
  void GiveUp();
  // The rescue timer ran out.
  void RescueDue();
  // Before the window closes: settle asks whether to save changed words and
  // says whether the window may close. A second close while the question is
  // open waits for the answer to the first.
  bool Close(const std::function<bool()>& settle);
  // The session is asked whether it may end; false holds it up. critical:
  // it ends whatever the answer.
  bool QueryEnd(bool critical);
  // The session ends (true) or goes on (false).
  void EndSession(bool ending);

  // The reason sign-out and shut-down are held, "" when they are not.
  const std::string& BlockReason() const { return blockReason_; }
  void SetRescueDelay(unsigned ms) { rescueDelayMs_ = ms; }

  // What the record names the words in the window by: their file, or their
  // folder while they have none.
  std::string RecordEntry() const;
  // The record names a folder by its path with a trailing separator.
  static std::string FolderEntry(const std::string& folder);
  static bool IsFolderEntry(const std::string& entry);
  // The copies left of a recorded entry other than the words in the window.
  struct Left {
    std::string entry;
    std::vector<WordsDocument::Rescued> copies;
  };
  std::vector<Left> CopiesElsewhere() const;

 private:
  void KeepNow(Flush flush);
  void StopTimer();
  void Hold(bool hold);

  System& system_;
  WordsDocument& document_;
  WordsRecord& record_;
  const SessionPlaces& places_;
  FileOps ops_;
  std::string blockReason_;
  bool timing_ = false;
  bool closing_ = false;
  unsigned rescueDelayMs_ = kRescueDelayMs;
};

}  // namespace lists
