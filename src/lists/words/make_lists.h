#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drill/list_rules.h"
#include "lists/words/decode.h"
#include "lists/words/finding.h"
#include "lists/files/replace_file.h"

namespace lists {

// One word line of a source list and what make made of it.
struct MadeWord {
  int line = 0;         // 1-based source line
  drill::Word correct;  // Windows-1251; a character it lacks stands as "?"
  drill::Word gapped;   // Windows-1251; "" when the word has no gap
  int gap = -1;         // 0-based byte index of the practised letter in correct; -1 none
};

// The two list files made from a source list, as their bytes.
struct MadeLists {
  std::string gapped;   // in1.txt
  std::string correct;  // in2.txt
  int wordCount = 0;
  std::vector<Finding> findings;  // when any is a problem, gapped and correct are empty
  // Every word line of the source, also those with findings; lines past the
  // first MaxExamined words are counted only.
  std::vector<MadeWord> words;
};

// Word lines looked at in a source that is far too long anyway.
constexpr int MaxExamined = 1000;

// What one source line makes, looked at alone: whether it is a word line at
// all (not blank, not a comment), the word, and what keeps it from the lists
// or is to be said of it. Its findings name no file and no line yet.
struct LineVerdict {
  bool wordLine = false;
  bool examined = false;  // the word and findings below are filled in
  bool problem = false;   // the line is no word of the lists
  MadeWord word;          // its line unset
  std::vector<Finding> findings;
};
// line without its line end; examine: the word is made and checked, else
// only wordLine is said.
LineVerdict JudgeLine(std::u32string_view line, const char* encoding, bool examine = true);

// The words of a list by the line each first stood on, whatever the case:
// "Чаща" and "чаща" are one word. make and check tell a repeat alike.
class RepeatedWords {
 public:
  // Notes word (Windows-1251) at line; when it stood before, a DuplicateWord
  // finding of file's line.
  std::optional<Finding> Repeat(const drill::Word& word, const std::string& file, int line);

 private:
  std::map<std::u32string, int> firstLine_;
};

// Makes the pair from lines judged one by one, as a text's lines in order:
// judged(index, examine) gives the verdict of the 0-based line, made with
// examine at least as asked; lines past the first MaxExamined words are asked
// without.
using JudgedLine = std::function<const LineVerdict&(int index, bool examine)>;
MadeLists MakeLists(int lineCount, const JudgedLine& judged, const std::string& sourceName);

// Makes the pair from the text of a source list: one correct word a line;
// blank lines and lines beginning with "#" are skipped. The practised letter
// is the one in square brackets ("маш[и]на"), or else the one UsualGap picks.
// Findings name sourceName and the source line.
MadeLists MakeLists(const DecodedText& source, const std::string& sourceName);
// The same from a source file's bytes, read as DecodeWordsFile reads them.
MadeLists MakeLists(std::string_view bytes, const std::string& sourceName);

// 0-based index of the letter the usual rule picks in a word: the first и, а
// or у right after ж, ш, ч or щ, in either case; -1 when there is none.
int UsualGap(const std::u32string& word);

// Puts in1.txt and in2.txt into dir ("" for the current folder), both or
// neither, at every instant however the program ends: both new lists are
// written whole beside their names and a journal of the two renames before
// either is made; a kill between them is finished by FinishListPair. A
// failure of the second rename puts the old in1.txt back. Existing files are
// replaced only with force.
std::vector<Finding> WriteListPair(const std::string& dir, const MadeLists& lists, bool force,
                                   const FileOps& ops = FileOps::System());
// Finishes a pair a kill left halfway, by its journal, and removes what such
// a kill left beside the lists; true when nothing is left to do.
bool FinishListPair(const std::string& dir, const FileOps& ops = FileOps::System());

// A finding for each of outputs that is the file input under another name
// (or the same one): what would be written there would destroy the list it
// is made from. None when input is "" or no output is there yet.
std::vector<Finding> OverInput(const std::string& input, const std::vector<std::string>& outputs,
                               bool folder);

}  // namespace lists
