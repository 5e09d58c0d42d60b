#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "list_rules.h"

namespace rtl {
class TextReader;
}

namespace drill {

// Entries are numbered from 1, as the list lines are; slot 0 is never used.
struct WordLists {
  std::array<Word, MaxWords + 1> GappedWords;   // line k of in1.txt
  std::array<Word, MaxWords + 1> CorrectWords;  // line k of in2.txt
  std::int32_t WordCount = 0;
};

// Reads in1.txt into GappedWords, then in2.txt into CorrectWords, from the
// current directory, and sets WordCount. Throws rtl::EInOutError at the first
// failure, leaving what was read until then.
void LoadWordLists(WordLists& lists);

// Reads one list file into slots 1..MaxWords, counting the lines in count as
// they are begun; lines past MaxWords are read and dropped. A file larger
// than MaxListBytes, or one that goes on past them, throws rtl::Exception.
void ReadWordList(const char* fileName, std::array<Word, MaxWords + 1>& words, std::int32_t& count);
// The same from a reader that is already open.
void ReadWordList(rtl::TextReader& reader, std::array<Word, MaxWords + 1>& words,
                  std::int32_t& count);

}  // namespace drill
