#include "lists/session/unsaved_words.h"

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/session/word_sheet.h"
#include "lists/words/make_lists.h"

namespace lists {

namespace {

using paths::FolderOf;
using paths::SameFolder;
using paths::SameName;

// Clears a flag however the scope is left.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
};

}  // namespace

void Tidy(const std::string& folder, const FileOps& ops) {
  // A journal that cannot be finished now keeps its lists' side files.
  if (FinishListPair(folder, ops)) RemoveLeftoversIn(folder, ops);
}

UnsavedWords::UnsavedWords(System& system, WordsDocument& document, WordsRecord& record,
                           const SessionPlaces& places, FileOps ops)
    : system_(system),
      document_(document),
      record_(record),
      places_(places),
      ops_(std::move(ops)) {}

void UnsavedWords::Changed() {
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

bool UnsavedWords::Close(const std::function<bool()>& settle) {
  if (closing_) return false;
  const Raised asking(closing_);
  // Nothing typed is lost: changed words are saved or given up on purpose.
  if (!settle()) return false;
  GiveUp();
  return true;
}

void UnsavedWords::StopTimer() {
  if (timing_) system_.StopRescueTimer();
  timing_ = false;
}

void UnsavedWords::GiveUp() {
  StopTimer();
  document_.DropRescue();
  Hold(false);
}

bool UnsavedWords::IsFolderEntry(const std::string& entry) {
  return !entry.empty() && paths::IsSeparator(entry.back());
}

std::string UnsavedWords::FolderEntry(const std::string& folder) {
  return paths::Join(folder, "");
}

std::string UnsavedWords::RecordEntry() const {
  return document_.Path().empty() ? FolderEntry(places_.Folder()) : document_.Path();
}

void UnsavedWords::KeepNow(Flush flush) {
  StopTimer();
  // The next start looks for the copy where the record says.
  if (document_.Modified()) record_.Ensure(RecordEntry());
  // Nothing can be said now if it fails: the words are still in the window,
  // and the next change tries again.
  document_.KeepRescue(flush);
}

void UnsavedWords::RescueDue() {
  // Typing goes on meanwhile: the disk is not waited for. The timer is
  // stopped, so that it fires again only after the next change.
  KeepNow(Flush::No);
}

std::vector<UnsavedWords::Left> UnsavedWords::CopiesElsewhere() const {
  std::vector<Left> left;
  const std::string& path = document_.Path();
  for (const std::string& entry : record_.Entries()) {
    const bool folder = IsFolderEntry(entry);
    if (folder ? path.empty() && SameFolder(entry, places_.Folder()) : SameName(entry, path))
      continue;
    WordsDocument probe(ops_);
    if (folder) {
      probe.SetFolders(entry, places_.OwnRescueFolder());
      Tidy(entry, ops_);
    } else {
      probe.SetFolders(places_.Folder(), places_.OwnRescueFolder());
      std::string bytes;
      files::FileError error;
      const bool there = files::IsRegularFile(entry) && files::ReadInput(entry, bytes, error);
      probe.Name(entry, there ? WordsFromFile(bytes) : "");
      if (files::IsDirectory(FolderOf(entry))) Tidy(FolderOf(entry), ops_);
    }
    std::vector<WordsDocument::Rescued> copies = probe.FindRescue();
    if (!copies.empty()) left.push_back({entry, std::move(copies)});
  }
  return left;
}

// Sign-out, shut-down and restart, and an installer's request to close the
// program are all held while the words are unsaved: the teacher comes back
// and answers the usual question. Whatever follows, the words are in their
// rescue copy first: a forced end sends nothing more.
bool UnsavedWords::QueryEnd(bool critical) {
  if (!document_.Modified()) {
    Hold(false);
    return true;
  }
  KeepNow(Flush::Yes);
  if (critical) return true;
  Hold(true);
  return false;
}

void UnsavedWords::EndSession(bool ending) {
  if (ending && document_.Modified()) KeepNow(Flush::Yes);
}

void UnsavedWords::Hold(bool hold) {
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
