#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "finding.h"

namespace lists {

// The two list files made from a source list, as their bytes.
struct MadeLists {
  std::string gapped;   // in1.txt
  std::string correct;  // in2.txt
  int wordCount = 0;
  std::vector<Finding> findings;  // when any is a problem, gapped and correct are empty
};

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
