#pragma once

#include <optional>
#include <string>

#include "lists/session/session_places.h"
#include "lists/session/teacher_says.h"
#include "lists/session/teacher_system.h"
#include "lists/session/unsaved_words.h"
#include "lists/session/word_sheet.h"
#include "lists/session/words_document.h"
#include "lists/session/words_record.h"
#include "lists/words/cards.h"

// The teachers' tool apart from its window: the words being edited, the one
// folder the lists go to, what the checks find in the words, and every flow
// behind the window's buttons, with the promise that no typed word is lost
// however the program ends (its own class, beside it). Paths are UTF-8; a
// folder is named without a trailing separator.
namespace lists {

class TeacherSession {
 public:
  // ops: every step that writes, renames or removes a file.
  TeacherSession(Teacher& teacher, System& system, const Places& places,
                 FileOps ops = FileOps::System());
  TeacherSession(const TeacherSession&) = delete;
  TeacherSession& operator=(const TeacherSession&) = delete;

  // The words file the teacher worked on last; else, or when it is gone
  // (which OfferRescue then says), the start folder's own words file, else
  // the words of its pair. What a kill left halfway is finished or cleared.
  void Start();
  // Offers, one after another, the words an earlier run left in a rescue
  // copy of any words file the teacher worked on (of the file in the window
  // only, when not everyFile); true when the teacher takes some.
  bool OfferRescue(bool everyFile = true);

  // The words as they stand after a keystroke, UTF-8.
  SheetChange Edit(std::string text);
  const std::string& Text() const { return document_.Text(); }
  const WordSheet& Sheet() const { return sheet_; }
  // No words typed yet: nothing to find fault with.
  bool Blank() const { return blank_; }
  const std::string& Path() const { return document_.Path(); }
  bool Modified() const { return document_.Modified(); }
  const std::string& Folder() const { return places_.Folder(); }

  // The flows behind the buttons, dialogs first. Each tells the teacher
  // itself what went wrong; false then, or when the teacher cancelled.
  bool Open();
  bool Save();
  bool SaveAs();
  bool MakeLists();
  void CheckChosenFolder();
  void ChooseFolder();
  // The cards of the variants the teacher set.
  bool Cards();
  int Variants() const { return variants_; }
  void SetVariants(int variants);
  void StartDrill();
  // Before the window closes: asks whether to save changed words; false to
  // keep the window.
  bool CloseQuery();
  // The rescue timer, the hold on sign-out and the session's end.
  UnsavedWords& Unsaved() { return unsaved_; }

 private:
  friend struct TeacherSessionPeer;

  // The steps behind the flows, after their dialogs.
  bool OpenFile(const std::string& path);
  bool SaveFile(const std::string& path);
  void CheckFolder(const std::string& folder);
  void SetFolder(const std::string& folder);
  bool SaveCards(const std::string& path, int variants);
  bool OpenDocument(const std::string& path);
  // Asks whether to save changed words first; false when the teacher
  // cancels or the save fails.
  bool Settle();
  // The folder's in1.txt and in2.txt hold exactly what making the lists from
  // the words would write now.
  bool ListsMatchWords() const;

  // After every change of the words or of whether they are saved.
  void Changed();
  // The words anew; after a keystroke, only the lines it changed, the text
  // reviewed before in hand: false when the sheet stayed as it was.
  void Review();
  bool Revise(std::string_view before);
  std::string SourceName() const;
  bool Offer(const std::string& entry, const WordsDocument::Rescued& found, bool other);
  std::string LessonWordsName() const;
  // What came of writing the lists: made, the old ones kept at the teacher's word, or
  // not made (and said why).
  enum class Written { Made, Kept, Failed };
  Written WriteLists(bool announce);
  // Whether the drill may start, and then whether on old lists the teacher kept
  // rather than have them replaced by the words.
  std::optional<bool> DrillListsSettled();
  std::optional<LessonFolder> FillLessonFolder();
  std::optional<CardWords> WordsForCards();
  std::optional<std::string> ChosenFolder(Dialog dialog);

  Teacher& teacher_;
  System& system_;
  FileOps ops_;
  SessionPlaces places_;
  WordsRecord record_;
  std::string gone_;  // the file worked on last, when it was not there at the start
  WordsDocument document_;
  UnsavedWords unsaved_;
  WordSheet sheet_;
  LineReview review_;
  bool blank_ = true;
  bool reviewed_ = false;
  int variants_ = 1;
};

}  // namespace lists
