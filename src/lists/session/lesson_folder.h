#pragma once

#include <string>
#include <vector>

#include "lists/files/files.h"
#include "lists/files/replace_file.h"

// A lesson folder: a folder a teacher copies to the pupils' computers as it
// is, with the lists, the words they were made from and the drill itself.
// Paths are UTF-8; a folder may end in its separator or not.
namespace lists {

// The drill's program, which pupils start from the lesson folder.
inline constexpr const char* kDrillProgram = "Zhishi.exe";
// The name words without a file of their own get in a lesson folder.
inline constexpr const char* kLessonWordsName = "words.txt";

struct LessonProblem {
  enum Kind {
    NoDrill,         // no drill beside this program to copy
    DrillNotCopied,  // the copy failed for the reason error holds
    DrillOpen,       // the drill there runs (on pupils' computers, perhaps)
    OtherWords,      // a words file of that name holds other words
    WordsNotWritten,
  };
  Kind kind;
  std::string file;        // the drill's or the words' name
  std::string programDir;  // NoDrill: where the drill was looked for
  files::FileError error;  // DrillNotCopied, WordsNotWritten
};

struct LessonFolder {
  // The files now in the folder beside the lists, by name.
  std::vector<std::string> placed;
  // What could not be put there and why.
  std::vector<LessonProblem> problems;
};

// Puts beside a pair just made in lessonDir the drill from programDir and the
// words (UTF-8, CR LF) under wordsName; an empty wordsName leaves the words
// out. A file that is already there as it would be written is left alone,
// and so is a words file of that name that holds other words: it may be the
// only copy of another list.
LessonFolder FillLessonFolder(const std::string& programDir, const std::string& lessonDir,
                              const std::string& wordsName, const std::string& wordsText,
                              const FileOps& ops = FileOps::System());

}  // namespace lists
