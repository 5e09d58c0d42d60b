#include "lists/library/words_document.h"

#include <cstdint>
#include <cstdio>

#include "lists/library/files.h"
#include "lists/library/replace_file.h"
#include "lists/library/word_sheet.h"

namespace lists {

namespace {

constexpr const char* kUnsaved = " (не сохранено)";

// The part of path up to and with its last separator.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string StemOf(const std::string& path) {
  std::string name = path.substr(FolderOf(path).size());
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

// Tells apart the copies of same-named files of different folders.
std::string HashOf(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
  return hex;
}

}  // namespace

void WordsDocument::SetFolders(std::string folder, std::string own) {
  folder_ = std::move(folder);
  own_ = std::move(own);
}

void WordsDocument::Start(std::string text) {
  text_ = std::move(text);
  saved_ = text_;
}

bool WordsDocument::Open(const std::string& path, std::string& error) {
  std::string bytes;
  if (!files::ReadInput(path, bytes, error)) return false;
  // The words before were saved or given up.
  DropRescue();
  path_ = path;
  text_ = WordsFromFile(bytes);
  saved_ = text_;
  return true;
}

bool WordsDocument::Save(const std::string& path, std::string& error) {
  const ReplaceResult written = ReplaceFile(path, WordsFileBytes(text_));
  if (!written.ok) {
    error = written.error;
    return false;
  }
  path_ = path;
  saved_ = text_;
  DropRescue();
  return true;
}

std::string WordsDocument::RescuePath() const {
  if (path_.empty()) return folder_ + "слова" + kUnsaved + ".txt";
  return FolderOf(path_) + StemOf(path_) + kUnsaved + ".txt";
}

std::string WordsDocument::OwnRescuePath() const {
  if (own_.empty()) return "";
  const std::string beside = RescuePath();
  return own_ + StemOf(beside) + ", " + HashOf(beside) + ".txt";
}

bool WordsDocument::KeepRescue() {
  if (!Modified()) {
    DropRescue();
    return true;
  }
  const std::string bytes = WordsFileBytes(text_);
  std::string where = RescuePath();
  ReplaceResult kept = ReplaceFile(where, bytes, {.keepTemporary = true});
  if (!kept.ok && !own_.empty()) {
    // A folder the teacher may read but not write (a shared one, say).
    const std::string leftBeside = kept.temporary;
    where = OwnRescuePath();
    std::string folder = own_;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    files::MakeFolders(folder);
    kept = ReplaceFile(where, bytes, {.keepTemporary = true});
    // That temporary file is not the only copy any longer.
    if (kept.ok && !leftBeside.empty()) files::Remove(leftBeside);
  }
  if (!kept.ok) return false;
  if (!keptAt_.empty() && keptAt_ != where) files::Remove(keptAt_);
  keptAt_ = where;
  return true;
}

void WordsDocument::DropRescue() {
  if (!keptAt_.empty()) files::Remove(keptAt_);
  keptAt_.clear();
}

std::optional<WordsDocument::Rescued> WordsDocument::FindRescue() const {
  for (const std::string& path : {RescuePath(), OwnRescuePath()}) {
    std::string bytes, error;
    // No such file is the usual case; one that cannot be read is left to the teacher.
    if (path.empty() || !files::ReadInput(path, bytes, error)) continue;
    std::string text = WordsFromFile(bytes);
    if (text != text_) return Rescued{path, std::move(text)};
  }
  return std::nullopt;
}

void WordsDocument::TakeRescue(const Rescued& rescued) {
  text_ = rescued.text;
  keptAt_ = rescued.path;
}

}  // namespace lists
