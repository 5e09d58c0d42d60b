#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drill/word_lists.h"
#include "finding.h"

namespace lists {

// One word line of a source list, as the drill will hold it.
struct MadeWord {
  int line = 0;         // 1-based source line
  drill::Word correct;  // Windows-1251
  drill::Word gapped;   // Windows-1251, "" when the line gives no gap
  int gap = -1;         // byte index of the practised letter in correct, -1 none
};

// The two list files made from a source list, as their bytes.
struct MadeLists {
  std::string gapped;   // in1.txt
  std::string correct;  // in2.txt
  int wordCount = 0;
  std::vector<Finding> findings;  // when any is a problem, gapped and correct are empty
  std::vector<MadeWord> words;    // every word line, also those with findings
};

// The text of a source list, decoded as MakeLists reads it.
std::u32string DecodeSource(std::string_view source);

// The index of the letter the usual rule picks for the gap: the first и, а or
// у right after ж, ш, ч or щ; -1 when there is none.
int UsualGap(const std::u32string& word);

// Makes the pair from the bytes of a source list: one correct word a line,
// UTF-8 (with or without a byte-order mark) or else Windows-1251; blank lines
// and lines beginning with "#" are skipped. The practised letter is the one
// in square brackets ("маш[и]на"), or else the first и, а or у right after ж,
// ш, ч or щ. Findings name sourceName and the source line.
MadeLists MakeLists(std::string_view source, const std::string& sourceName);

// Puts in1.txt and in2.txt into dir ("" for the current folder), both or
// neither: each is written to a temporary file in dir first, then renamed
// into place, and a failed second rename undoes the first. Existing files
// are replaced only with force.
std::vector<Finding> WriteListPair(const std::string& dir, const MadeLists& lists, bool force);

// dir/name, or name alone for the current folder.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace lists
