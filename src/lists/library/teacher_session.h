#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/library/cards.h"
#include "lists/library/teacher_says.h"
#include "lists/library/word_sheet.h"
#include "lists/library/words_document.h"

// The teachers' tool apart from its window: the words being edited, the one
// folder the lists go to, what the checks find in the words, and every flow
// behind the window's buttons, with the promise that no typed word is lost
// however the program ends. Paths are UTF-8; a folder is named without a
// trailing separator.
namespace lists {

// A file or folder the teacher is to choose.
struct Choice {
  Dialog dialog;
  std::string folder;  // where the dialog starts
  std::string name;    // the name it offers, for the save dialogs
};
// What came of it: a path, nothing when the teacher cancelled, or the
// system's error when the dialog could not be shown or answer.
struct Chosen {
  std::optional<std::string> path;
  long error = 0;
  int kind = 1;  // the kind of file chosen, from 1, as the dialog's list offers them
  bool Failed() const { return error != 0; }
};

// The teacher, as the session reaches them.
class Teacher {
 public:
  virtual ~Teacher() = default;
  virtual Answer Ask(const Question& question) = 0;
  virtual void Tell(const Message& message) = 0;
  virtual Chosen Choose(const Choice& choice) = 0;
  // The words were replaced from outside the teacher's typing (a file
  // opened, a rescue copy taken): they are to be shown anew.
  virtual void WordsReplaced() {}
};

// The system, as the session reaches it.
class System {
 public:
  virtual ~System() = default;
  // Starts program in folder; 0, else the system's error.
  virtual int Start(const std::string& program, const std::string& folder) = 0;
  // Opens a document in the program the system has for it: a code above 32
  // when it opened, else the failure's, as ShellExecute gives them.
  virtual long OpenDocument(const std::string& path) = 0;
  // Holds up sign-out and shut-down with a reason the system shows; lets go.
  virtual void HoldEnd(const std::string& reason) = 0;
  virtual void ReleaseEnd() = 0;
  // RescueDue is called once, ms after this; a second call before then
  // changes nothing. Stop cancels it.
  virtual void StartRescueTimer(unsigned ms) = 0;
  virtual void StopRescueTimer() = 0;
};

// Where the session finds what is outside the words.
struct Places {
  std::string program;  // the tool's own file, with the drill and the ready lists beside it
  std::string start;    // the folder it starts in, the first lists folder
  // The teacher's folder for programs' local data, where rescue copies go
  // that the words' own folder does not take; "" for none.
  std::string localData;
};

// Which rows of the sheet a change of the words changed: all of them, or
// those listed, in order (none when the list is empty).
struct SheetChange {
  bool all = false;
  std::vector<int> rows = {};
};

class TeacherSession {
 public:
  // The rescue copy is written this long after the first change it holds,
  // so no later than this after the last one.
  static constexpr unsigned kRescueDelayMs = 2000;

  TeacherSession(Teacher& teacher, System& system, const Places& places);
  TeacherSession(const TeacherSession&) = delete;
  TeacherSession& operator=(const TeacherSession&) = delete;

  // The start folder's words: its own words file, else those of its pair.
  void Start();
  // Offers words an earlier run left in a rescue copy; true when the
  // teacher takes them.
  bool OfferRescue();

  // The words as they stand after a keystroke, UTF-8.
  SheetChange Edit(std::string text);
  const std::string& Text() const { return document_.Text(); }
  const WordSheet& Sheet() const { return sheet_; }
  // No words typed yet: nothing to find fault with.
  bool Blank() const { return blank_; }
  const std::string& Path() const { return document_.Path(); }
  bool Modified() const { return document_.Modified(); }
  const std::string& Folder() const { return folder_; }
  const WordsDocument& Document() const { return document_; }

  // The flows behind the buttons, dialogs first. Each tells the teacher
  // itself what went wrong; false then, or when the teacher cancelled.
  bool Open();
  bool Save();
  bool SaveAs();
  bool MakeLists(bool announce = true);
  void CheckChosenFolder();
  void ChooseFolder();
  bool Cards();
  void StartDrill();

  // The steps behind them, after their dialogs.
  bool OpenFile(const std::string& path);
  bool SaveFile(const std::string& path);
  void CheckFolder(const std::string& folder);
  void SetFolder(const std::string& folder);
  bool SaveCards(const std::string& path, int variants);
  bool OpenDocument(const std::string& path);

  // Where the Open dialog starts: the ready lists beside the program while
  // no words file of the teacher's is open, else the lists folder.
  std::string OpenFolder() const;
  // Where the Save dialogs start: beside the words file, else the lists folder.
  std::string SaveFolder() const;
  // A list of the ready ones that come with the program.
  bool IsReadyList(const std::string& path) const;
  // The folder's in1.txt and in2.txt hold exactly what making the lists from
  // the words would write now.
  bool ListsMatchWords() const;

  // Unsaved words. Before the window closes: asks whether to save changed
  // words; false to keep the window. A second close while the question is
  // open waits for the answer to the first.
  bool CloseQuery();
  // Asks whether to save changed words first; false when the teacher
  // cancels or the save fails.
  bool Settle();
  // The words are given up on purpose.
  void GiveUp();
  // The rescue timer ran out.
  void RescueDue();
  // The session is asked whether it may end; false holds it up. critical:
  // it ends whatever the answer.
  bool QueryEnd(bool critical);
  // The session ends (true) or goes on (false).
  void EndSession(bool ending);
  // The reason sign-out and shut-down are held, "" when they are not.
  const std::string& BlockReason() const { return blockReason_; }
  void SetRescueDelay(unsigned ms) { rescueDelayMs_ = ms; }

 private:
  // After every change of the words or of whether they are saved.
  void Changed();
  // The words anew; after a keystroke, only the lines it changed, the text
  // reviewed before in hand: false when the sheet stayed as it was.
  void Review();
  bool Revise(std::string_view before);
  std::string SourceName() const;
  void KeepNow(Flush flush);
  void StopTimer();
  void Hold(bool hold);
  std::string ProgramPath(const char* name) const;
  std::string ReadyListsFolder() const;
  std::string LessonWordsName() const;
  bool DrillListsSettled();
  std::optional<LessonFolder> FillLessonFolder();
  std::optional<CardWords> WordsForCards();
  std::optional<std::string> ChosenFolder(Dialog dialog);

  Teacher& teacher_;
  System& system_;
  std::string programFolder_;
  std::string ownRescueFolder_;
  WordsDocument document_;
  WordSheet sheet_;
  LineReview review_;
  bool blank_ = true;
  bool reviewed_ = false;
  std::string folder_;
  std::string blockReason_;
  bool timing_ = false;
  bool closing_ = false;
  unsigned rescueDelayMs_ = kRescueDelayMs;
};

}  // namespace lists
