#include "lists/session/words_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "lists/files/paths.h"
#include "lists/session/teacher_says.h"
#include "lists/session/word_sheet.h"
#include "lists/words/decode.h"
#include "lists/words/text.h"

namespace lists {

namespace {

// CR LF for every line end a teacher's editor may have written: LF, CR LF, CR.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string WordsFromFile(std::string_view bytes) {
  return WithCrLf(ToUtf8(WordsFileText(bytes)));
}

std::string WordsFileBytes(std::string_view text) {
  return "\xEF\xBB\xBF" + WithCrLf(text);
}

namespace {

// Far more windows than a teacher opens on one file.
constexpr int kMaxCopies = 99;
// A copy is read whatever the window could write, which is any size.
constexpr std::size_t kAnySize = std::size_t(-1) / 4;

// Tells apart the copies of same-named files of different folders.
std::string HashOf(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
  return hex;
}

// The lock file that claims a copy, beside it, named as office programs name
// theirs, so that a teacher knows to leave it.
std::string ClaimOf(const std::string& copy) {
  return paths::FolderOf(copy) + "~$" + paths::Stem(copy) + ".lock";
}

}  // namespace

WordsDocument::WordsDocument(FileOps ops) : ops_(std::move(ops)) {}

WordsDocument::~WordsDocument() = default;

void WordsDocument::SetFolders(std::string folder, std::string own) {
  folder_ = std::move(folder);
  own_ = std::move(own);
}

void WordsDocument::Start(std::string text) {
  text_ = std::move(text);
  saved_ = text_;
}

bool WordsDocument::Open(const std::string& path, files::FileError& error) {
  std::string bytes;
  if (!files::ReadInput(path, bytes, error)) return false;
  // The words before were saved or given up.
  DropRescue();
  path_ = path;
  text_ = WordsFromFile(bytes);
  saved_ = text_;
  return true;
}

bool WordsDocument::Save(const std::string& path, files::FileError& error) {
  const std::string bytes = WordsFileBytes(text_);
  if (bytes.size() > files::kMaxInputSize) {
    error = {.code = files::FileError::TooLarge,
             .system = 0,
             .limit = files::kMaxInputSize,
             .path = path};
    return false;
  }
  const ReplaceResult written = PutFileInPlace(path, bytes, {}, ops_);
  if (!written.ok) {
    error = written.error;
    return false;
  }
  path_ = path;
  saved_ = text_;
  DropRescue();
  return true;
}

void WordsDocument::Name(const std::string& path, std::string text) {
  LetGo();
  path_ = path;
  text_ = std::move(text);
  saved_ = text_;
}

std::string WordsDocument::BesideFolder() const {
  return path_.empty() ? folder_ : paths::FolderOf(path_);
}

std::string WordsDocument::CopyName(int n, bool own) const {
  const std::string stem = path_.empty() ? kNoFileWords : paths::Stem(path_);
  std::string name = stem;
  name += kUnsavedMark;
  if (n > 1) name.append(" ").append(std::to_string(n));
  name += ")";
  if (own) name.append(", ").append(HashOf(RescuePath()));
  return name + ".txt";
}

int WordsDocument::NumberOf(const std::string& name, bool own) const {
  const std::string plain = CopyName(1, own);
  // The plain name with " N" before its closing bracket.
  const std::size_t bracket = plain.find(')', plain.rfind(kUnsavedMark));
  const std::string_view head = std::string_view(plain).substr(0, bracket);
  const std::string_view tail = std::string_view(plain).substr(bracket);
  if (name == plain) return 1;
  if (name.size() < head.size() + tail.size() + 2 || !name.starts_with(head) ||
      !name.ends_with(tail) || name[head.size()] != ' ')
    return 0;
  const std::string digits =
      name.substr(head.size() + 1, name.size() - head.size() - tail.size() - 1);
  if (digits.size() > 2 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int n = std::stoi(digits);
  return n >= 2 ? n : 0;
}

std::string WordsDocument::RescuePath() const {
  return paths::Join(BesideFolder(), CopyName(1, false));
}

std::string WordsDocument::OwnRescuePath() const {
  return own_.empty() ? "" : paths::Join(own_, CopyName(1, true));
}

bool WordsDocument::WriteNewCopy(const std::string& bytes, Flush flush, bool own, std::string& path,
                                 files::Claim& claim) const {
  const std::string folder = own ? own_ : BesideFolder();
  if (own && !files::MakeFolders(folder)) return false;
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string copy = paths::Join(folder, CopyName(n, own));
    const files::Claim::Result taken = claim.Take(ClaimOf(copy));
    if (taken == files::Claim::Failed) return false;
    // Another document's, or one an earlier run left for the teacher.
    if (taken == files::Claim::HeldElsewhere || files::Exists(copy)) continue;
    // Whole under its name, or not there: a copy cut short by a kill is
    // never offered as the words.
    const ReplaceResult written =
        PutFileInPlace(copy, bytes, {.flush = flush == Flush::Yes, .waitWhileHeld = false}, ops_);
    if (written.ok) {
      path = copy;
      return true;
    }
    if (!files::Exists(copy)) break;
  }
  claim.Release();
  return false;
}

void WordsDocument::RemoveHeld() {
  std::erase_if(held_,
                [this](Held& held) { return ops_.remove(held.path) || !files::Exists(held.path); });
}

bool WordsDocument::KeepRescue(Flush flush) {
  if (!Modified()) {
    DropRescue();
    return true;
  }
  RemoveHeld();
  if (!keptAt_.empty() && keptText_ == text_) return true;
  const std::string bytes = WordsFileBytes(text_);
  if (!keptAt_.empty()) {
    // The copy before holds the only words older than these on the disk:
    // the new ones are flushed before they take its place.
    const ReplaceResult kept =
        PutFileInPlace(keptAt_, bytes, {.flush = true, .waitWhileHeld = flush == Flush::Yes}, ops_);
    if (kept.ok) {
      keptText_ = text_;
      return true;
    }
  }
  // The first copy; or the one before is held by another program (a
  // scanner, a backup), or its folder takes no file now. A folder the
  // teacher may read but not write (a shared one, say) sends the copy to the
  // teacher's own.
  const Flush newFlush = keptAt_.empty() ? flush : Flush::Yes;
  std::string where;
  files::Claim claim;
  if (!WriteNewCopy(bytes, newFlush, false, where, claim) &&
      (own_.empty() || !WriteNewCopy(bytes, newFlush, true, where, claim)))
    return false;
  // The words are in the new copy: the older one is no longer needed.
  if (!keptAt_.empty()) {
    if (!ops_.remove(keptAt_) && files::Exists(keptAt_))
      held_.push_back({keptAt_, std::move(claim_)});
  }
  claim_.Release();
  keptAt_ = where;
  keptText_ = text_;
  claim_ = std::move(claim);
  return true;
}

void WordsDocument::DropRescue() {
  if (!keptAt_.empty()) ops_.remove(keptAt_);
  keptAt_.clear();
  keptText_.clear();
  claim_.Release();
  RemoveHeld();
  held_.clear();
}

void WordsDocument::LetGo() {
  keptAt_.clear();
  keptText_.clear();
  claim_.Release();
  held_.clear();
}

std::vector<WordsDocument::Rescued> WordsDocument::FindRescue() {
  std::vector<Rescued> found;
  for (const bool own : {false, true}) {
    if (own && own_.empty()) continue;
    const std::string folder = own ? own_ : BesideFolder();
    std::vector<std::pair<int, std::string>> copies;
    for (const std::string& name : files::Names(folder)) {
      if (const int n = NumberOf(name, own); n > 0)
        copies.emplace_back(n, paths::Join(folder, name));
    }
    std::sort(copies.begin(), copies.end());
    for (const auto& [n, path] : copies) {
      if (path == keptAt_) continue;
      // A live document's copy.
      files::Claim probe;
      if (probe.Take(ClaimOf(path)) == files::Claim::HeldElsewhere) continue;
      probe.Release();
      std::string bytes;
      files::FileError error;
      // One that cannot be read is left to the teacher.
      if (!files::ReadWhole(path, kAnySize, bytes, error)) continue;
      std::string text = WordsFromFile(bytes);
      // Killed between a save and the copy's end: the words are in their file.
      if (text == saved_ && !path_.empty()) {
        ops_.remove(path);
      } else if (text != text_) {
        found.push_back({path, std::move(text)});
      }
    }
  }
  return found;
}

void WordsDocument::TakeRescue(const Rescued& rescued) {
  // A copy this document held before keeps the words it showed until now.
  LetGo();
  text_ = rescued.text;
  files::Claim claim;
  // Taken by another document meanwhile: the words get a copy of their own.
  if (claim.Take(ClaimOf(rescued.path)) == files::Claim::HeldElsewhere) return;
  claim_ = std::move(claim);
  keptAt_ = rescued.path;
  keptText_ = text_;
}

}  // namespace lists
