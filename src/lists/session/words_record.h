#pragma once

#include <string>
#include <vector>

#include "lists/files/replace_file.h"

// The words files a teacher has had open, the last one first: what the next
// start reopens, and where it looks for the rescue copies a kill left of any
// of them. A folder (ending in its separator) stands for the words of no file
// of their own kept there, and for a folder lists were made in. Kept in the
// teacher's own folder for program data, one UTF-8 path a line.
namespace lists {

class WordsRecord {
 public:
  // "" for no record: nothing is kept, nothing read.
  explicit WordsRecord(std::string path = "", FileOps ops = FileOps::System());

  const std::string& Path() const { return path_; }
  // As the record stands on the disk now; none when there is no record.
  std::vector<std::string> Entries() const;
  // The entry goes first: a file just opened or saved.
  void Put(const std::string& entry);
  // The entry is there, first or further down: its words are about to be
  // kept in a copy, which the next start must find.
  void Ensure(const std::string& entry);

 private:
  void Write(std::vector<std::string> entries);

  std::string path_;
  FileOps ops_;
};

// Far more files than a teacher works on between two kills.
constexpr std::size_t kMaxRecorded = 30;

}  // namespace lists
