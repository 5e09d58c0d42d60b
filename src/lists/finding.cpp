#include "finding.h"

#include <algorithm>

namespace lists {

bool IsWarning(Kind kind) {
  return kind == Kind::DuplicateWord || kind == Kind::GappedListLonger ||
         kind == Kind::GapShownOddly || kind == Kind::NotInDictionary;
}

int CountProblems(const std::vector<Finding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return !IsWarning(f.kind); }));
}

}  // namespace lists
