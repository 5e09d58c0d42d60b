#pragma once

#include <string>
#include <vector>

#include "drill/word_lists.h"
#include "lists/words/finding.h"

namespace lists {

struct CheckResult {
  drill::WordLists lists;  // as the drill loads them from the same files
  int pairCount = 0;       // pairs compared line by line
  std::vector<Finding> findings;
};

// Reads in1.txt and in2.txt in dir ("" for the current folder) exactly as the
// drill does, and reports everything that keeps a word from being answered
// right or a list from being read whole.
CheckResult CheckListPair(const std::string& dir);

}  // namespace lists
