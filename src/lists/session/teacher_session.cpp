/*
 * Carries out the flows behind the window's buttons: words come in by typing, from a file, from a
 * pair of lists or from a rescue copy, and go out as a words file, a list pair, cards or a running
 * drill. Text lives in document_, and Review or Revise derives sheet_ and blank_ from it, which
 * the list, card and drill flows then read. Whatever changes the words therefore has to update the
 * document first, then the sheet, then tell the window, and end in Changed, which sets the rescue
 * timer and the hold on sign-out by whether the words are modified.
 */
#include "lists/session/teacher_session.h"

#include <algorithm>
#include <random>
#include <set>

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/words/check_lists.h"
#include "lists/words/make_lists.h"
#include "lists/words/words_from_pair.h"

namespace lists {

namespace {

using paths::FolderOf;
using paths::Join;
using paths::Name;
using paths::SameFolder;

}  // namespace

// record_ takes its path from places_, and unsaved_ is handed document_, record_ and places_, so
// the header must go on declaring those members in this order.
TeacherSession::TeacherSession(Teacher& teacher, System& system, const Places& places, FileOps ops)
    : teacher_(teacher),
      system_(system),
      ops_(ops),
      places_(places),
      record_(places_.RecordPath(), ops),
      document_(ops),
      unsaved_(system, document_, record_, places_, ops) {
  SetFolder(places.start);
}

// The first record entry that names a file decides: it is opened, or found gone, and later entries
// are not tried. Otherwise the folder's own words file is used, then its pair of lists.
void TeacherSession::Start() {
  // Tidying comes before anything is read, so that a pair left halfway is finished, where it can
  // be, before its lists are taken for words.
  Tidy(Folder(), ops_);
  if (!places_.OwnRescueFolder().empty()) Tidy(places_.OwnRescueFolder(), ops_);
  if (!record_.Path().empty()) Tidy(FolderOf(record_.Path()), ops_);
  for (const std::string& entry : record_.Entries()) {
    if (UnsavedWords::IsFolderEntry(entry)) continue;
    if (!files::IsRegularFile(entry)) {
      // Only noted here; OfferRescue tells the teacher later, when it can also name what the
      // window shows instead.
      gone_ = entry;
      break;
    }
    Tidy(FolderOf(entry), ops_);
    if (OpenFile(entry)) return;
    break;
  }
  const std::string words = Join(Folder(), kLessonWordsName);
  // A words file that is there but does not open still rules out the pair: OpenFile has told the
  // teacher, and the sheet is reviewed as it stands.
  if (files::IsRegularFile(words)) {
    if (OpenFile(words)) return;
  } else if (files::IsRegularFile(places_.GappedList()) &&
             files::IsRegularFile(places_.CorrectList())) {
    document_.Start(WordsFromPair(CheckListPair(Folder()).lists));
    Review();
    teacher_.WordsReplaced();
    return;
  }
  // Reviewed even with no words, so that reviewed_ is set and the next keystroke can go through
  // Revise.
  Review();
}

// The folder goes to places_ first because Folder() reads it back from there; document_ must hear
// of each change too, or the two would work with different folders.
void TeacherSession::SetFolder(const std::string& folder) {
  places_.SetFolder(folder);
  document_.SetFolders(Folder(), places_.OwnRescueFolder());
}

// Text equal to what was reviewed returns an empty change and leaves timer and hold alone.
// Otherwise the old sheet is set aside, the words are revised or reviewed in full, and the two
// sheets are compared for the rows to redraw.
SheetChange TeacherSession::Edit(std::string text) {
  if (reviewed_ && text == document_.Text()) return {};
  WordSheet before = std::move(sheet_);
  const bool wasBlank = blank_;
  bool revised = true;
  if (reviewed_) {
    // The words before the keystroke go once their lines are compared.
    const std::string words = document_.Edit(std::move(text));
    revised = Revise(words);
    // sheet_ was moved from above and Revise leaves it alone when it returns false, so the old
    // sheet must be put back here.
    if (!revised) sheet_ = std::move(before);
  } else {
    document_.Edit(std::move(text));
    Review();
  }
  SheetChange change;
  if (revised) {
    change = ChangedRows(before, wasBlank, sheet_, blank_);
  } else {
    // With the sheet unchanged no rows need comparing, but a switch between blank and not blank
    // still redraws everything.
    change.all = blank_ != wasBlank;
  }
  Changed();
  return change;
}

std::string TeacherSession::SourceName() const {
  return Path().empty() ? kNoFileWords : Name(Path());
}

// Sets sheet_, blank_ and reviewed_ together. Text of spaces, tabs and line ends alone, such as "
// \r\n", counts as blank.
void TeacherSession::Review() {
  const std::string& text = document_.Text();
  sheet_ = review_.Review(text, SourceName());
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
  reviewed_ = true;
}

bool TeacherSession::Revise(std::string_view before) {
  const std::string& text = document_.Text();
  std::optional<WordSheet> sheet = review_.Revise(before, text, SourceName());
  // Updated before the early return, since Edit compares blank_ even when the sheet stayed as it
  // was.
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
  if (!sheet) return false;
  sheet_ = std::move(*sheet);
  return true;
}

// ---- Files

bool TeacherSession::OpenFile(const std::string& path) {
  files::FileError error;
  if (!document_.Open(path, error)) {
    teacher_.Tell(tell::FileNotOpened{path, error});
    return false;
  }
  // Reached only once the file is open. The review precedes WordsReplaced so that a window asking
  // for the sheet then gets the new one.
  record_.Put(path);
  Review();
  teacher_.WordsReplaced();
  Changed();
  return true;
}

bool TeacherSession::Open() {
  // Asked before the dialog. A No drops nothing yet: if the teacher then cancels the dialog, the
  // changed words are still in the window.
  if (!Settle()) return false;
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Open, .folder = places_.OpenFolder(Path()), .name = ""});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Open, chosen.error, Folder()});
    return false;
  }
  if (!chosen.path || !OpenFile(*chosen.path)) return false;
  // The copies of other files were offered at the start: a Yes to one now
  // would take the window from the file just chosen.
  OfferRescue(false);
  return true;
}

bool TeacherSession::SaveFile(const std::string& path) {
  files::FileError error;
  // The lists the words are made into, and the words' own rescue copy, which
  // goes once they are saved: saved over either, the words would be lost.
  for (const std::string& own : {places_.GappedList(), places_.CorrectList(), document_.KeptAt()}) {
    // An empty name stands for no file and is skipped. The refusal carries a default FileError; it
    // is overOwn that names the file in the way.
    if (!own.empty() && files::SameFile(path, own)) {
      tell::WordsNotSaved overOwn{path, files::FileError{}, ""};
      overOwn.overOwn = Name(own);
      teacher_.Tell(overOwn);
      return false;
    }
  }
  if (!document_.Save(path, error)) {
    teacher_.Tell(tell::WordsNotSaved{path, error, ""});
    return false;
  }
  record_.Put(path);
  // Once the document counts as saved, this stops the timer, drops the rescue copy and releases
  // the hold on sign-out.
  Changed();
  return true;
}

bool TeacherSession::Save() {
  // A ready list stays as it came: the teacher's version gets a name of its own.
  return Path().empty() || places_.IsReadyList(Path()) ? SaveAs() : SaveFile(Path());
}

bool TeacherSession::SaveAs() {
  const Chosen chosen = teacher_.Choose({.dialog = Dialog::Save,
                                         .folder = places_.SaveFolder(Path()),
                                         .name = Path().empty() ? kLessonWordsName : Name(Path())});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Save, chosen.error, Folder()});
    return false;
  }
  // The chosen path still passes SaveFile's check, as the teacher may pick one of the lists or the
  // rescue copy in the dialog.
  return chosen.path && SaveFile(*chosen.path);
}

// ---- Lists

bool TeacherSession::MakeLists() {
  return WriteLists(true) == Written::Made;
}

// Writes in two passes: first without replacing, then, if existing files were the only obstacle
// and the teacher agrees, with replacing. Failures are told here whatever announce says; it
// silences only the news of lists made or kept, for the drill that follows.
TeacherSession::Written TeacherSession::WriteLists(bool announce) {
  if (sheet_.errors > 0) {
    teacher_.Tell(tell::ListsRefused{sheet_.errors, ErrorsOnly(sheet_.made.findings)});
    return Written::Failed;
  }
  // Checked before anything is written: the words file in the window may itself be one of the two
  // lists, and making them would overwrite it.
  std::vector<Finding> notWritten =
      OverInput(Path(), {places_.GappedList(), places_.CorrectList()}, true);
  if (!notWritten.empty()) {
    teacher_.Tell(tell::ListsNotWritten{Folder(), notWritten});
    return Written::Failed;
  }
  // The next start finishes a pair a kill left halfway here.
  record_.Ensure(UnsavedWords::FolderEntry(Folder()));
  notWritten = WriteListPair(Folder(), sheet_.made, false, ops_);
  // Starts false when nothing failed, so a clean first pass asks no question. Two FileExists
  // findings lead to the question; one FileExists beside another kind does not, and goes straight
  // to ListsNotWritten.
  bool exists = !notWritten.empty();
  for (const Finding& finding : notWritten)
    exists = exists && finding.kind == FindingKind::FileExists;
  if (exists) {
    if (teacher_.Ask(ask::ReplaceLists{Folder()}) != Answer::Yes) {
      // The drill goes on to the lists there and says so itself.
      if (announce) teacher_.Tell(tell::ListsKept{Folder()});
      return Written::Kept;
    }
    notWritten = WriteListPair(Folder(), sheet_.made, true, ops_);
  }
  if (!notWritten.empty()) {
    teacher_.Tell(tell::ListsNotWritten{Folder(), notWritten});
    return Written::Failed;
  }
  // Runs even when nothing is announced, so lists made on the way to the drill get their lesson
  // folder filled too.
  std::optional<LessonFolder> lesson = FillLessonFolder();
  if (announce)
    teacher_.Tell(
        tell::ListsMade{sheet_.made.wordCount, Folder(), std::move(lesson), LessonWordsName()});
  return Written::Made;
}

std::optional<LessonFolder> TeacherSession::FillLessonFolder() {
  // The program's own folder has its drill, and the words are where the teacher keeps them.
  if (places_.IsProgramFolder(Folder())) return std::nullopt;
  // A words file of the folder itself is already there.
  const bool inFolder = !Path().empty() && SameFolder(FolderOf(Path()), Folder());
  // The lists:: prefix is needed, since the member of the same name would hide the free function.
  // An empty name goes with words that already lie in the folder: for D:\Lesson\words.txt and the
  // folder D:\Lesson it is "".
  return lists::FillLessonFolder(places_.ProgramFolder(), Folder(),
                                 inFolder ? "" : LessonWordsName(), Text(), ops_);
}

std::string TeacherSession::LessonWordsName() const {
  return Path().empty() ? kLessonWordsName : Name(Path());
}

void TeacherSession::CheckFolder(const std::string& folder) {
  const CheckResult result = CheckListPair(folder);
  teacher_.Tell(tell::FolderChecked{paths::Trimmed(folder), result.pairCount, result.findings});
}

// Nothing comes back both for a cancel and for a failed dialog; the failure has been told here, so
// callers just do nothing.
std::optional<std::string> TeacherSession::ChosenFolder(Dialog dialog) {
  const Chosen chosen = teacher_.Choose({.dialog = dialog, .folder = Folder(), .name = ""});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{dialog, chosen.error, Folder()});
    return std::nullopt;
  }
  return chosen.path;
}

void TeacherSession::CheckChosenFolder() {
  if (const std::optional<std::string> folder = ChosenFolder(Dialog::CheckFolder))
    CheckFolder(*folder);
}

void TeacherSession::ChooseFolder() {
  if (const std::optional<std::string> folder = ChosenFolder(Dialog::ListsFolder)) {
    SetFolder(*folder);
    // The newly chosen folder may hold a pair left halfway, just as the start folder may. The
    // words in the window are not touched.
    Tidy(Folder(), ops_);
  }
}

bool TeacherSession::ListsMatchWords() const {
  const MadeLists& made = sheet_.made;
  if (made.gapped.empty()) return false;  // the words make no lists
  std::string in1, in2;
  files::FileError error;
  // The comparison is exact, and a list that cannot be read counts as not matching.
  return files::ReadInput(places_.GappedList(), in1, error) && in1 == made.gapped &&
         files::ReadInput(places_.CorrectList(), in2, error) && in2 == made.correct;
}

// Nothing means the drill must not start, false that it may, true that it may but on lists the
// teacher kept. If the words have errors and the answer is Yes, WriteLists refuses and tells why,
// and the result is nothing.
std::optional<bool> TeacherSession::DrillListsSettled() {
  // With no words there is nothing to make lists of: the drill reads the folder's.
  if (blank_ || ListsMatchWords()) return false;
  const ask::MakeListsFirst question{Folder(), files::IsRegularFile(places_.GappedList()),
                                     files::IsRegularFile(places_.CorrectList())};
  switch (teacher_.Ask(question)) {
    case Answer::Yes:
      switch (WriteLists(false)) {
        case Written::Made:
          return false;
        case Written::Kept:
          return true;
        case Written::Failed:
          break;
      }
      break;
    case Answer::No:
      return false;  // as the question says
    case Answer::Cancel:
      break;
  }
  return std::nullopt;
}

void TeacherSession::StartDrill() {
  const std::optional<bool> oldLists = DrillListsSettled();
  // Tests whether there is a result at all; the value inside, tested next, only decides whether
  // the teacher is told of old lists.
  if (!oldLists) return;
  // The teacher wanted the lists made, then kept those there: the drill opens on them, and
  // the teacher is told they are not these words.
  if (*oldLists) teacher_.Tell(tell::DrillOnOldLists{Folder()});
  const std::string drill = places_.Drill();
  if (const int code = system_.StartProgram(drill, Folder()))
    teacher_.Tell(tell::DrillNotStarted{code, drill, Folder()});
}

// ---- Cards

std::optional<CardWords> TeacherSession::WordsForCards() {
  CardWords cards = ChooseCardWords(sheet_.made);
  if (!cards.words.empty()) return cards;
  if (sheet_.made.wordCount == 0) {
    teacher_.Tell(tell::NoWordsForCards{});
  } else {
    teacher_.Tell(tell::NoSoundWordForCards{ErrorsOnly(cards.findings)});
  }
  return std::nullopt;
}

bool TeacherSession::Cards() {
  // Only a check, so that no dialog opens when there is nothing to print; SaveCards chooses the
  // words again for itself.
  if (!WordsForCards()) return false;
  // Read before the dialog, so a SetVariants call while it is open does not alter these cards.
  const int variants = variants_;
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Cards,
                       .folder = places_.SaveFolder(Path()),
                       .name = Path().empty() ? kCardsName : Name(DefaultCardsPath(Path()))});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Cards, chosen.error, Folder()});
    return false;
  }
  return chosen.path && SaveCards(*chosen.path, variants);
}

void TeacherSession::SetVariants(int variants) {
  variants_ = std::clamp(variants, 1, kMaxVariants);
}

bool TeacherSession::SaveCards(const std::string& path, int variants) {
  const std::optional<CardWords> cards = WordsForCards();
  if (!cards) return false;
  CardOptions options;
  options.variants = std::clamp(variants, 1, kMaxVariants);
  // A fresh seed on each save, so saving the same words again need not give the same cards.
  options.seed = std::random_device{}();
  // The dialog has asked before replacing a file.
  std::vector<Finding> notWritten = OverInput(Path(), {path}, false);
  if (notWritten.empty())
    notWritten = WriteCardsFile(path, CardsDocument(cards->words, options), true, ops_);
  if (!notWritten.empty()) {
    teacher_.Tell(tell::CardsNotSaved{notWritten});
    return false;
  }
  const ask::OpenCards question{
      path, CardsSummary(*cards, options.variants),
      cards->leftOut > 0 ? ErrorsOnly(cards->findings) : std::vector<Finding>{}};
  // The cards are saved by now, so a document that fails to open is told by OpenDocument but does
  // not make the save a failure.
  if (teacher_.Ask(question) == Answer::Yes) OpenDocument(path);
  return true;
}

bool TeacherSession::OpenDocument(const std::string& path) {
  const long code = system_.OpenDocument(path);
  if (code > 32) return true;
  teacher_.Tell(tell::DocumentNotOpened{code, path});
  return false;
}

// ---- Unsaved words

void TeacherSession::Changed() {
  unsaved_.Changed();
}

// True means the caller may go on. Yes passes on what Save returns, so a cancelled Save dialog
// stops the caller as well; No goes on with the words still marked as modified.
bool TeacherSession::Settle() {
  if (!document_.Modified()) return true;
  switch (teacher_.Ask(ask::SaveChanges{LessonWordsName()})) {
    case Answer::Yes:
      return Save();
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

bool TeacherSession::CloseQuery() {
  // Close turns down a second call while the question is still open, and after a true answer drops
  // the rescue copy, the timer and the hold.
  return unsaved_.Close([this] { return Settle(); });
}

// Puts one rescue copy to the teacher. Until the answer is Yes nothing changes; then, for another
// entry, the document is first moved to that entry, and only after that takes the copy's words.
bool TeacherSession::Offer(const std::string& entry, const WordsDocument::Rescued& found,
                           bool other) {
  const bool folder = UnsavedWords::IsFolderEntry(entry);
  const std::string where = folder ? entry : FolderOf(entry);
  // A copy in the teacher's own folder is named whole: it is not beside the words.
  const bool beside = SameFolder(FolderOf(found.path), where);
  // A folder entry stands for words of no file, so it has no words file that could be missing.
  const bool missing = !folder && !files::IsRegularFile(entry);
  const ask::TakeRescued question{beside ? Name(found.path) : found.path,
                                  folder  ? ""
                                  : other ? entry
                                          : Name(entry),
                                  missing};
  if (teacher_.Ask(question) != Answer::Yes) return false;
  if (other) {
    // The words shown until now stay in their copy, if they have one.
    document_.LetGo();
    files::FileError error;
    if (folder || missing) {
      // Nothing can be read here: a missing file still gives the document its path, so that Save
      // goes back there, while words of no file get an empty one.
      document_.Name(folder ? "" : entry, "");
    } else if (!document_.Open(entry, error)) {
      teacher_.Tell(tell::FileNotOpened{entry, error});
      return false;
    }
    if (!folder) record_.Put(entry);
  }
  document_.TakeRescue(found);
  Review();
  teacher_.WordsReplaced();
  Changed();
  return true;
}

bool TeacherSession::OfferRescue(bool everyFile) {
  if (!gone_.empty()) {
    teacher_.Tell(tell::LastFileGone{gone_, Path()});
    gone_.clear();
  }
  // Each copy left of the words in the window, then of every other file the
  // teacher worked on; those turned down stay where they are.
  const std::string entry = unsaved_.RecordEntry();
  const std::vector<WordsDocument::Rescued> here = document_.FindRescue();
  const std::vector<UnsavedWords::Left> elsewhere =
      everyFile ? unsaved_.CopiesElsewhere() : std::vector<UnsavedWords::Left>{};
  std::set<std::string> offered;
  bool taken = false;
  for (const WordsDocument::Rescued& found : here) {
    // A path goes into the set before it is offered, so a copy found under two entries, as one in
    // the program's own rescue folder can be, is asked about once even when turned down.
    if (offered.insert(found.path).second && Offer(entry, found, false)) taken = true;
  }
  for (const UnsavedWords::Left& left : elsewhere) {
    for (const WordsDocument::Rescued& found : left.copies) {
      if (offered.insert(found.path).second && Offer(left.entry, found, true)) taken = true;
    }
  }
  return taken;
}

}  // namespace lists
