#pragma once

#include <string>

#include "drill/word_lists.h"

namespace lists {

// A words text (UTF-8, CR LF) from a pair of lists as the drill holds them:
// each correct word a line, with its practised letter in square brackets only
// where the usual gap rule would pick another one. A pair that is not one
// letter apart gives its correct word unmarked, for the checks to show.
std::string WordsFromPair(const drill::WordLists& lists);

}  // namespace lists
