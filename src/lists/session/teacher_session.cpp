#include "lists/session/teacher_session.h"

#include <algorithm>
#include <random>
#include <set>

#include "drill/list_rules.h"
#include "lists/words/check_lists.h"
#include "lists/files/files.h"
#include "lists/words/make_lists.h"
#include "lists/files/paths.h"
#include "lists/words/words_from_pair.h"

namespace lists {

namespace {

using paths::FolderOf;
using paths::Join;
using paths::SameFolder;
using paths::SameName;
using paths::Trimmed;

constexpr const char* kOwnFolder = "Zhishi";

std::string NameOf(const std::string& path) {
  return paths::Name(path);
}

// A folder as the list functions take it: ending in its separator.
std::string FolderArg(const std::string& folder) {
  return Join(folder, "");
}

// A folder in the record: the words of no file of their own kept there.
bool IsFolderEntry(const std::string& entry) {
  return !entry.empty() && paths::IsSeparator(entry.back());
}

// Clears a flag however the scope is left.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
};

}  // namespace

TeacherSession::TeacherSession(Teacher& teacher, System& system, const Places& places, FileOps ops)
    : teacher_(teacher),
      system_(system),
      ops_(ops),
      programFolder_(Trimmed(FolderOf(places.program))),
      ownRescueFolder_(
          places.localData.empty() ? "" : Join(Join(places.localData, kOwnFolder), kRescueFolder)),
      record_(places.localData.empty() ? "" : Join(Join(places.localData, kOwnFolder), kRecordName),
              ops),
      document_(std::move(ops)) {
  SetFolder(places.start);
}

void TeacherSession::Tidy(const std::string& folder) {
  // A journal that cannot be finished now keeps its lists' side files.
  if (FinishListPair(FolderArg(folder), ops_)) RemoveLeftoversIn(FolderArg(folder), ops_);
}

void TeacherSession::Start() {
  Tidy(folder_);
  if (!ownRescueFolder_.empty()) Tidy(ownRescueFolder_);
  if (!record_.Path().empty()) Tidy(Trimmed(FolderOf(record_.Path())));
  for (const std::string& entry : record_.Entries()) {
    if (IsFolderEntry(entry)) continue;
    if (!files::IsRegularFile(entry)) {
      gone_ = entry;
      break;
    }
    Tidy(Trimmed(FolderOf(entry)));
    if (OpenFile(entry)) return;
    break;
  }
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
  if (reviewed_) {
    // The words before the keystroke go once their lines are compared.
    const std::string before = document_.Edit(std::move(text));
    Revise(before);
  } else {
    document_.Edit(std::move(text));
    Review();
  }
  // A keystroke mostly changes one row: only the rows that differ are repainted.
  SheetChange change;
  change.all = blank_ != wasBlank || before.rows.size() != sheet_.rows.size();
  if (!change.all) {
    for (std::size_t i = 0; i < sheet_.rows.size(); ++i) {
      const SheetRow& a = before.rows[i];
      const SheetRow& b = sheet_.rows[i];
      if (a.line != b.line || a.gapped != b.gapped || a.remark != b.remark ||
          a.severity != b.severity) {
        if (change.first < 0) change.first = static_cast<int>(i);
        change.last = static_cast<int>(i);
      }
    }
  }
  Changed();
  return change;
}

std::string TeacherSession::SourceName() const {
  return Path().empty() ? kNoFileWords : NameOf(Path());
}

void TeacherSession::Review() {
  const std::string& text = document_.Text();
  sheet_ = review_.Review(text, SourceName());
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
  reviewed_ = true;
}

void TeacherSession::Revise(std::string_view before) {
  const std::string& text = document_.Text();
  sheet_ = review_.Revise(before, text, SourceName());
  blank_ = text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// ---- Files

bool TeacherSession::OpenFile(const std::string& path) {
  files::FileError error;
  if (!document_.Open(path, error)) {
    teacher_.Tell(tell::FileNotOpened{path, error});
    return false;
  }
  record_.Put(path);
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
  files::FileError error;
  // The lists the words are made into, and the words' own rescue copy, which
  // goes once they are saved: saved over either, the words would be lost.
  for (const std::string& own : {Join(folder_, drill::GappedListName),
                                 Join(folder_, drill::CorrectListName), document_.KeptAt()}) {
    if (!own.empty() && files::SameFile(path, own)) {
      tell::WordsNotSaved overOwn{path, files::FileError{}, ""};
      overOwn.overOwn = NameOf(own);
      teacher_.Tell(overOwn);
      return false;
    }
  }
  if (!document_.Save(path, error)) {
    teacher_.Tell(tell::WordsNotSaved{path, error, ""});
    return false;
  }
  record_.Put(path);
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

bool TeacherSession::MakeLists() {
  return WriteLists(true) == Written::Made;
}

TeacherSession::Written TeacherSession::WriteLists(bool announce) {
  if (sheet_.errors > 0) {
    teacher_.Tell(tell::ListsRefused{sheet_.errors, ErrorsOnly(sheet_.made.findings)});
    return Written::Failed;
  }
  const std::string dir = FolderArg(folder_);
  std::vector<Finding> notWritten = OverInput(
      Path(), {Join(folder_, drill::GappedListName), Join(folder_, drill::CorrectListName)}, true);
  if (!notWritten.empty()) {
    teacher_.Tell(tell::ListsNotWritten{folder_, notWritten});
    return Written::Failed;
  }
  // The next start finishes a pair a kill left halfway here.
  record_.Ensure(dir);
  notWritten = WriteListPair(dir, sheet_.made, false, ops_);
  bool exists = !notWritten.empty();
  for (const Finding& finding : notWritten)
    exists = exists && finding.kind == FindingKind::FileExists;
  if (exists) {
    if (teacher_.Ask(ask::ReplaceLists{folder_}) != Answer::Yes) {
      // The drill goes on to the lists there and says so itself.
      if (announce) teacher_.Tell(tell::ListsKept{folder_});
      return Written::Kept;
    }
    notWritten = WriteListPair(dir, sheet_.made, true, ops_);
  }
  if (!notWritten.empty()) {
    teacher_.Tell(tell::ListsNotWritten{folder_, notWritten});
    return Written::Failed;
  }
  std::optional<LessonFolder> lesson = FillLessonFolder();
  if (announce)
    teacher_.Tell(
        tell::ListsMade{sheet_.made.wordCount, folder_, std::move(lesson), LessonWordsName()});
  return Written::Made;
}

std::optional<LessonFolder> TeacherSession::FillLessonFolder() {
  // The program's own folder has its drill, and the words are where the teacher keeps them.
  if (SameFolder(folder_, programFolder_) || files::SameFile(folder_, programFolder_))
    return std::nullopt;
  // A words file of the folder itself is already there.
  const bool inFolder = !Path().empty() && SameFolder(FolderOf(Path()), folder_);
  return lists::FillLessonFolder(FolderArg(programFolder_), FolderArg(folder_),
                                 inFolder ? "" : LessonWordsName(), Text(), ops_);
}

std::string TeacherSession::LessonWordsName() const {
  return Path().empty() ? kLessonWordsName : NameOf(Path());
}

void TeacherSession::CheckFolder(const std::string& folder) {
  const CheckResult result = CheckListPair(FolderArg(folder));
  teacher_.Tell(tell::FolderChecked{Trimmed(folder), result.pairCount, result.findings});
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
  if (const std::optional<std::string> folder = ChosenFolder(Dialog::ListsFolder)) {
    SetFolder(*folder);
    Tidy(folder_);
  }
}

bool TeacherSession::ListsMatchWords() const {
  const MadeLists& made = sheet_.made;
  if (made.gapped.empty()) return false;  // the words make no lists
  std::string in1, in2;
  files::FileError error;
  return files::ReadInput(Join(folder_, drill::GappedListName), in1, error) && in1 == made.gapped &&
         files::ReadInput(Join(folder_, drill::CorrectListName), in2, error) && in2 == made.correct;
}

std::optional<bool> TeacherSession::DrillListsSettled() {
  // With no words there is nothing to make lists of: the drill reads the folder's.
  if (blank_ || ListsMatchWords()) return false;
  const ask::MakeListsFirst question{folder_,
                                     files::IsRegularFile(Join(folder_, drill::GappedListName)),
                                     files::IsRegularFile(Join(folder_, drill::CorrectListName))};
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
  if (!oldLists) return;
  // The teacher wanted the lists made, then kept those there: the drill opens on them, and
  // the teacher is told they are not these words.
  if (*oldLists) teacher_.Tell(tell::DrillOnOldLists{folder_});
  const std::string drill = ProgramPath(kDrillProgram);
  if (const int code = system_.StartProgram(drill, folder_))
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
  const int variants = variants_;
  const Chosen chosen =
      teacher_.Choose({.dialog = Dialog::Cards,
                       .folder = SaveFolder(),
                       .name = Path().empty() ? kCardsName : NameOf(DefaultCardsPath(Path()))});
  if (chosen.Failed()) {
    teacher_.Tell(tell::DialogFailed{Dialog::Cards, chosen.error, folder_});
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

std::string TeacherSession::RecordEntry() const {
  return Path().empty() ? FolderArg(folder_) : Path();
}

void TeacherSession::KeepNow(Flush flush) {
  StopTimer();
  // The next start looks for the copy where the record says.
  if (document_.Modified()) record_.Ensure(RecordEntry());
  // Nothing can be said now if it fails: the words are still in the window,
  // and the next change tries again.
  document_.KeepRescue(flush);
}

void TeacherSession::RescueDue() {
  // Typing goes on meanwhile: the disk is not waited for. The timer is
  // stopped, so that it fires again only after the next change.
  KeepNow(Flush::No);
}

std::vector<TeacherSession::Left> TeacherSession::CopiesElsewhere() {
  std::vector<Left> left;
  const std::string own = ownRescueFolder_.empty() ? "" : FolderArg(ownRescueFolder_);
  for (const std::string& entry : record_.Entries()) {
    const bool folder = IsFolderEntry(entry);
    if (folder ? Path().empty() && SameFolder(entry, folder_) : SameName(entry, Path())) continue;
    WordsDocument probe(ops_);
    if (folder) {
      probe.SetFolders(entry, own);
      Tidy(Trimmed(entry));
    } else {
      probe.SetFolders(FolderArg(folder_), own);
      std::string bytes;
      files::FileError error;
      const bool there = files::IsRegularFile(entry) && files::ReadInput(entry, bytes, error);
      probe.Name(entry, there ? WordsFromFile(bytes) : "");
      if (files::IsDirectory(FolderOf(entry))) Tidy(Trimmed(FolderOf(entry)));
    }
    std::vector<WordsDocument::Rescued> copies = probe.FindRescue();
    if (!copies.empty()) left.push_back({entry, std::move(copies)});
  }
  return left;
}

bool TeacherSession::Offer(const std::string& entry, const WordsDocument::Rescued& found,
                           bool other) {
  const bool folder = IsFolderEntry(entry);
  const std::string where = folder ? entry : FolderOf(entry);
  // A copy in the teacher's own folder is named whole: it is not beside the words.
  const bool beside = SameFolder(FolderOf(found.path), where);
  const bool missing = !folder && !files::IsRegularFile(entry);
  const ask::TakeRescued question{beside ? NameOf(found.path) : found.path,
                                  folder  ? ""
                                  : other ? entry
                                          : NameOf(entry),
                                  missing};
  if (teacher_.Ask(question) != Answer::Yes) return false;
  if (other) {
    // The words shown until now stay in their copy, if they have one.
    document_.LetGo();
    files::FileError error;
    if (folder || missing) {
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

bool TeacherSession::OfferRescue() {
  if (!gone_.empty()) {
    teacher_.Tell(tell::LastFileGone{gone_, Path()});
    gone_.clear();
  }
  // Each copy left of the words in the window, then of every other file the
  // teacher worked on; those turned down stay where they are.
  const std::string entry = RecordEntry();
  const std::vector<WordsDocument::Rescued> here = document_.FindRescue();
  const std::vector<Left> elsewhere = CopiesElsewhere();
  std::set<std::string> offered;
  bool taken = false;
  for (const WordsDocument::Rescued& found : here) {
    if (offered.insert(found.path).second && Offer(entry, found, false)) taken = true;
  }
  for (const Left& left : elsewhere) {
    for (const WordsDocument::Rescued& found : left.copies) {
      if (offered.insert(found.path).second && Offer(left.entry, found, true)) taken = true;
    }
  }
  return taken;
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
