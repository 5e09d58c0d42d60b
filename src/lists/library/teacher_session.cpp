#include "lists/library/teacher_session.h"

#include <algorithm>
#include <random>

#include "drill/list_rules.h"
#include "lists/library/check_lists.h"
#include "lists/library/files.h"
#include "lists/library/make_lists.h"
#include "lists/library/paths.h"
#include "lists/library/words_from_pair.h"

namespace lists {

namespace {

using paths::FolderOf;
using paths::Join;
using paths::SameFolder;
using paths::Trimmed;

std::string NameOf(const std::string& path) {
  return paths::Name(path);
}

// A folder as the list functions take it: ending in its separator.
std::string FolderArg(const std::string& folder) {
  return Join(folder, "");
}

// Names compare as Windows compares them, as folders do.
bool SameName(const std::string& a, const std::string& b) {
  return SameFolder(a, b);
}

// Clears a flag however the scope is left.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
};

}  // namespace

TeacherSession::TeacherSession(Teacher& teacher, System& system, const Places& places)
    : teacher_(teacher),
      system_(system),
      programFolder_(Trimmed(FolderOf(places.program))),
      ownRescueFolder_(places.localData.empty()
                           ? ""
                           : Join(Join(places.localData, "Zhishi"), "Несохранённые слова")) {
  SetFolder(places.start);
}

void TeacherSession::Start() {
  const std::string words = Join(folder_, kLessonWordsName);
  const std::string dir = FolderArg(folder_);
  if (files::IsRegularFile(words)) {
    if (OpenFile(words)) return;
  } else if (files::IsRegularFile(Join(folder_, drill::GappedListName)) &&
             files::IsRegularFile(Join(folder_, drill::CorrectListName))) {
    document_.Start(WordsFromPair(CheckListPair(dir).lists));
    Review();
    teacher_.WordsReplaced();
    return;
  }
  Review();
}

void TeacherSession::SetFolder(const std::string& folder) {
  folder_ = Trimmed(folder);
  document_.SetFolders(FolderArg(folder_),
                       ownRescueFolder_.empty() ? "" : FolderArg(ownRescueFolder_));
}

SheetChange TeacherSession::Edit(std::string text) {
  if (reviewed_ && text == document_.Text()) return {};
  WordSheet before = std::move(sheet_);
  const bool wasBlank = blank_;
  bool revised = true;
  if (reviewed_) {
    // The words before the keystroke go once their lines are compared.
    const std::string words = document_.Edit(std::move(text));
    revised = Revise(words);
    if (!revised) sheet_ = std::move(before);
  } else {
    document_.Edit(std::move(text));
    Review();
  }
  // A keystroke mostly changes one row: only the rows that differ are
  // repainted. A row taken or added moves those after it, which differ too.
  SheetChange change;
  change.all = blank_ != wasBlank;
  const std::size_t shared = std::min(before.rows.size(), sheet_.rows.size());
  for (std::size_t i = 0;
       revised && !change.all && i < std::max(before.rows.size(), sheet_.rows.size()); ++i) {
    if (i < shared) {
      const SheetRow& a = before.rows[i];
      const SheetRow& b = sheet_.rows[i];
      if (a.line == b.line && a.gapped == b.gapped && a.remark == b.remark &&
          a.severity == b.severity)
        continue;
    }
    change.rows.push_back(static_cast<int>(i));
  }
  Changed();
  return change;
}

std::string TeacherSession::SourceName() const {
  return Path().empty() ? "слова" : NameOf(Path());
}

void TeacherSession::Review() {
  const std::string& text = document_.Text();
  sheet_ = review_.Review(text, SourceName());
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
  reviewed_ = true;
}

bool TeacherSession::Revise(std::string_view before) {
  const std::string& text = document_.Text();
  std::optional<WordSheet> sheet = review_.Revise(before, text, SourceName());
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
  if (!sheet) return false;
  sheet_ = std::move(*sheet);
  return true;
}

// ---- Files

bool TeacherSession::OpenFile(const std::string& path) {
  std::string error;
  if (!document_.Open(path, error)) {
    teacher_.Tell(tell::FileNotOpened{path, error});
    return false;
  }
  Review();
  teacher_.WordsReplaced();
  Changed();
  return true;
}

bool TeacherSession::Open() {
  if (!Settle()) return false;
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Open, .folder = OpenFolder(), .name = ""});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Open, chosen.error, folder_});
    return false;
  }
  if (!chosen.path || !OpenFile(*chosen.path)) return false;
  OfferRescue();
  return true;
}

bool TeacherSession::SaveFile(const std::string& path) {
  std::string error;
  if (!document_.Save(path, error)) {
    teacher_.Tell(tell::WordsNotSaved{path, error});
    return false;
  }
  Changed();
  return true;
}

bool TeacherSession::Save() {
  // A ready list stays as it came: the teacher's version gets a name of its own.
  return Path().empty() || IsReadyList(Path()) ? SaveAs() : SaveFile(Path());
}

bool TeacherSession::SaveAs() {
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Save,
                       .folder = SaveFolder(),
                       .name = Path().empty() ? kLessonWordsName : NameOf(Path())});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Save, chosen.error, folder_});
    return false;
  }
  return chosen.path && SaveFile(*chosen.path);
}

std::string TeacherSession::ProgramPath(const char* name) const {
  return Join(programFolder_, name);
}

std::string TeacherSession::ReadyListsFolder() const {
  return ProgramPath(kReadyListsFolder);
}

bool TeacherSession::IsReadyList(const std::string& path) const {
  return !path.empty() && SameFolder(FolderOf(path), ReadyListsFolder());
}

std::string TeacherSession::OpenFolder() const {
  const std::string& path = Path();
  // The package's sample words are no list of the teacher's either.
  const bool teachers =
      !path.empty() && !IsReadyList(path) &&
      !(SameFolder(FolderOf(path), programFolder_) && SameName(NameOf(path), kLessonWordsName));
  if (!teachers && files::IsDirectory(ReadyListsFolder())) return ReadyListsFolder();
  return folder_;
}

std::string TeacherSession::SaveFolder() const {
  const std::string& path = Path();
  return path.empty() || IsReadyList(path) ? folder_ : Trimmed(FolderOf(path));
}

// ---- Lists

bool TeacherSession::MakeLists(bool announce) {
  if (sheet_.errors > 0) {
    teacher_.Tell(tell::ListsRefused{sheet_.errors, ErrorsOnly(sheet_.made.findings)});
    return false;
  }
  const std::string dir = FolderArg(folder_);
  std::vector<Finding> written = WriteListPair(dir, sheet_.made, false);
  bool exists = !written.empty();
  for (const Finding& finding : written) exists = exists && finding.kind == Kind::FileExists;
  if (exists) {
    if (teacher_.Ask(ask::ReplaceLists{folder_}) != Answer::Yes) return false;
    written = WriteListPair(dir, sheet_.made, true);
  }
  if (!written.empty()) {
    teacher_.Tell(tell::ListsNotWritten{written});
    return false;
  }
  std::optional<LessonFolder> lesson = FillLessonFolder();
  if (announce)
    teacher_.Tell(
        tell::ListsMade{sheet_.made.wordCount, folder_, std::move(lesson), LessonWordsName()});
  return true;
}

std::optional<LessonFolder> TeacherSession::FillLessonFolder() {
  // The program's own folder has its drill, and the words are where the teacher keeps them.
  if (SameFolder(folder_, programFolder_)) return std::nullopt;
  // A words file of the folder itself is already there.
  const bool inFolder = !Path().empty() && SameFolder(FolderOf(Path()), folder_);
  return lists::FillLessonFolder(FolderArg(programFolder_), FolderArg(folder_),
                                 inFolder ? "" : LessonWordsName(), Text());
}

std::string TeacherSession::LessonWordsName() const {
  return Path().empty() ? kLessonWordsName : NameOf(Path());
}

void TeacherSession::CheckFolder(const std::string& folder) {
  const CheckResult result = CheckListPair(FolderArg(folder));
  teacher_.Tell(tell::FolderChecked{result.pairCount, result.findings});
}

std::optional<std::string> TeacherSession::ChosenFolder(Dialog dialog) {
  const Chosen chosen = teacher_.Choose({.dialog = dialog, .folder = folder_, .name = ""});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{dialog, chosen.error, folder_});
    return std::nullopt;
  }
  return chosen.path;
}

void TeacherSession::CheckChosenFolder() {
  if (const std::optional<std::string> folder = ChosenFolder(Dialog::CheckFolder))
    CheckFolder(*folder);
}

void TeacherSession::ChooseFolder() {
  if (const std::optional<std::string> folder = ChosenFolder(Dialog::ListsFolder))
    SetFolder(*folder);
}

bool TeacherSession::ListsMatchWords() const {
  const MadeLists& made = sheet_.made;
  if (made.gapped.empty()) return false;  // the words make no lists
  std::string in1, in2, error;
  return files::ReadInput(Join(folder_, drill::GappedListName), in1, error) && in1 == made.gapped &&
         files::ReadInput(Join(folder_, drill::CorrectListName), in2, error) && in2 == made.correct;
}

bool TeacherSession::DrillListsSettled() {
  // With no words there is nothing to make lists of: the drill reads the folder's.
  if (blank_ || ListsMatchWords()) return true;
  const ask::MakeListsFirst question{folder_,
                                     files::IsRegularFile(Join(folder_, drill::GappedListName)),
                                     files::IsRegularFile(Join(folder_, drill::CorrectListName))};
  switch (teacher_.Ask(question)) {
    case Answer::Yes:
      return MakeLists(false);
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void TeacherSession::StartDrill() {
  if (!DrillListsSettled()) return;
  const std::string drill = ProgramPath(kDrillProgram);
  if (const int code = system_.Start(drill, folder_))
    teacher_.Tell(tell::DrillNotStarted{code, drill, folder_});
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
  if (!WordsForCards()) return false;
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Cards,
                       .folder = SaveFolder(),
                       .name = Path().empty() ? "карточки.rtf" : NameOf(DefaultCardsPath(Path()))});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Cards, chosen.error, folder_});
    return false;
  }
  return chosen.path && SaveCards(*chosen.path, chosen.kind);
}

bool TeacherSession::SaveCards(const std::string& path, int variants) {
  const std::optional<CardWords> cards = WordsForCards();
  if (!cards) return false;
  CardOptions options;
  options.variants = std::clamp(variants, 1, kMaxVariants);
  options.seed = std::random_device{}();
  // The dialog has asked before replacing a file.
  const std::vector<Finding> written =
      WriteCardsFile(path, CardsDocument(cards->words, options), true);
  if (!written.empty()) {
    teacher_.Tell(tell::CardsNotSaved{written});
    return false;
  }
  const ask::OpenCards question{
      path, CardsSummary(*cards, options.variants),
      cards->leftOut > 0 ? ErrorsOnly(cards->findings) : std::vector<Finding>{}};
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
  if (document_.Modified()) {
    // Not put off by typing on: a teacher who never pauses is kept too.
    if (!timing_) {
      system_.StartRescueTimer(rescueDelayMs_);
      timing_ = true;
    }
    // Held from the first change, so that a hidden or minimised window is
    // asked rather than ended.
    Hold(true);
    return;
  }
  // Saved, or typed back as they were: nothing to keep, nothing to hold up.
  GiveUp();
}

bool TeacherSession::Settle() {
  if (!document_.Modified()) return true;
  switch (teacher_.Ask(ask::SaveChanges{})) {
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
  if (closing_) return false;
  const Raised asking(closing_);
  // Nothing typed is lost: changed words are saved or given up on purpose.
  if (!Settle()) return false;
  GiveUp();
  return true;
}

void TeacherSession::StopTimer() {
  if (timing_) system_.StopRescueTimer();
  timing_ = false;
}

void TeacherSession::GiveUp() {
  StopTimer();
  document_.DropRescue();
  Hold(false);
}

void TeacherSession::KeepNow(Flush flush) {
  StopTimer();
  // Nothing can be said now if it fails: the words are still in the window,
  // and the next change tries again.
  document_.KeepRescue(flush);
}

void TeacherSession::RescueDue() {
  timing_ = false;
  // Typing goes on meanwhile: the disk is not waited for.
  KeepNow(Flush::No);
}

bool TeacherSession::OfferRescue() {
  // Each copy left of these words, until the teacher takes one; those turned
  // down stay where they are.
  for (const WordsDocument::Rescued& found : document_.FindRescue()) {
    // A copy in the teacher's own folder is named whole: it is not beside the words.
    const bool beside = SameFolder(FolderOf(found.path), FolderOf(document_.RescuePath()));
    const std::string name = beside ? NameOf(found.path) : found.path;
    if (teacher_.Ask(ask::TakeRescued{name, NameOf(Path())}) != Answer::Yes) continue;
    document_.TakeRescue(found);
    Review();
    teacher_.WordsReplaced();
    Changed();
    return true;
  }
  return false;
}

// Sign-out, shut-down and restart, and an installer's request to close the
// program are all held while the words are unsaved: the teacher comes back
// and answers the usual question. Whatever follows, the words are in their
// rescue copy first: a forced end sends nothing more.
bool TeacherSession::QueryEnd(bool critical) {
  if (!document_.Modified()) {
    Hold(false);
    return true;
  }
  KeepNow(Flush::Yes);
  if (critical) return true;
  Hold(true);
  return false;
}

void TeacherSession::EndSession(bool ending) {
  if (ending && document_.Modified()) KeepNow(Flush::Yes);
}

void TeacherSession::Hold(bool hold) {
  if (hold == !blockReason_.empty()) return;
  if (hold) {
    blockReason_ = ShutdownBlockText();
    system_.HoldEnd(blockReason_);
  } else {
    blockReason_.clear();
    system_.ReleaseEnd();
  }
}

}  // namespace lists
