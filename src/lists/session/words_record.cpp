/*
 * Keeps a list of paths in a text file, one to a line, with the one last given to Put in front.
 * Put and Ensure each read the list afresh through Entries, change it in memory and hand it to
 * Write, which replaces the file; no entries are held between calls.
 */
#include "lists/session/words_record.h"

#include <algorithm>

#include "lists/files/files.h"
#include "lists/files/paths.h"

namespace lists {

namespace {

// Names compare as Windows compares them.
bool Same(const std::string& a, const std::string& b) {
  // A trailing separator marks a folder, so "C:\a\" and "C:\a" stay two entries.
  return paths::IsSeparator(a.empty() ? 0 : a.back()) ==
             paths::IsSeparator(b.empty() ? 0 : b.back()) &&
         paths::SameFolder(a, b);
}

}  // namespace

WordsRecord::WordsRecord(std::string path, FileOps ops)
    : path_(std::move(path)), ops_(std::move(ops)) {}

std::vector<std::string> WordsRecord::Entries() const {
  std::vector<std::string> entries;
  std::string bytes;
  files::FileError error;
  // With no path, or a file that cannot be read, the list is empty.
  if (path_.empty() || !files::ReadInput(path_, bytes, error)) return entries;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.push_back(std::move(line));
    // For a last line without LF this lands one past the size, which ends the loop.
    at = end + 1;
  }
  return entries;
}

void WordsRecord::Put(const std::string& entry) {
  std::vector<std::string> entries = Entries();
  // Compared exactly, so a front entry differing only in case is rewritten as now spelt.
  if (!entries.empty() && entries.front() == entry) return;
  std::erase_if(entries, [&](const std::string& e) { return Same(e, entry); });
  entries.insert(entries.begin(), entry);
  Write(std::move(entries));
}

void WordsRecord::Ensure(const std::string& entry) {
  std::vector<std::string> entries = Entries();
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const std::string& e) { return Same(e, entry); }))
    return;
  // After the first, which stays the one the next start opens.
  entries.insert(entries.begin() + (entries.empty() ? 0 : 1), entry);
  Write(std::move(entries));
}

void WordsRecord::Write(std::vector<std::string> entries) {
  if (path_.empty() || !files::MakeFolders(paths::FolderOf(path_))) return;
  // Cut from the end, where Put has pushed the older entries.
  if (entries.size() > kMaxRecorded) entries.resize(kMaxRecorded);
  std::string text;
  for (const std::string& entry : entries) text += entry + "\r\n";
  // Flushed: without it the next start would not know where the copies are.
  PutFileInPlace(path_, text, {}, ops_);
}

}  // namespace lists
