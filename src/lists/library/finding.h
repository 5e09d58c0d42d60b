#pragma once

#include <string>
#include <vector>

namespace lists {

enum class Kind {
  // Making the lists from a source list.
  NoGapLetter,
  BadCharacter,
  FullStopBeforeGap,
  BadMark,
  DuplicateWord,  // a warning
  FileExists,
  CannotWrite,
  // Either command.
  CannotOpen,
  TooFewWords,
  TooManyWords,
  // Checking a pair of list files.
  ByteOrderMark,
  Utf8Text,
  CrLineEnds,
  CtrlZ,
  GappedListShorter,
  GappedListLonger,  // a warning
  NoFullStop,
  GapNotDots,
  DiffersOutsideGap,
  GapNotOneLetter,
  // Added later; kept at the end so that the values above stay put.
  LatinLetter,    // a Latin letter in a Cyrillic word, either command
  Utf16Text,      // check: a list file in UTF-16
  BadUtf8,        // make: a line of a UTF-8 source that is not UTF-8
  GapShownOddly,  // a warning from check: answered right, but the gap is not "..."
  // What the dictionary and the word box say of a word, in either command.
  AmbiguousGap,
  NotInDictionary,  // a warning
  TooWide,
};

// One thing a command has to say about a file. line is 1-based; 0 when the
// finding concerns the file as a whole. text is Russian, UTF-8.
struct Finding {
  std::string file;
  int line = 0;
  Kind kind;
  std::string text;
};

// A warning is reported but does not make a command fail.
bool IsWarning(Kind kind);
int CountProblems(const std::vector<Finding>& findings);
int CountWarnings(const std::vector<Finding>& findings);

// "file, строка 3: text" for one finding.
std::string FormatFinding(const Finding& finding);
// The last line of "check": "Проверено 187 пар слов: ошибок нет".
std::string CheckSummary(int pairs, int problems, int warnings);
// text, then ", 2 предупреждения" when there are any.
std::string WithWarnings(std::string text, int warnings);

}  // namespace lists
