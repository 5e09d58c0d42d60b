#include "word_lists.h"

#include "rtl/text_reader.h"

namespace drill {

void ReadWordList(const char* fileName, std::array<Word, MaxWords + 1>& words,
                  std::int32_t& count) {
  rtl::TextReader reader(fileName);
  reader.Limit(MaxListBytes, std::string("Файл ") + fileName + " больше " +
                                 std::to_string(MaxListBytes >> 20) +
                                 " МБ, а список слов занимает несколько килобайт: это не "
                                 "список, тренажёр его не читает");
  // Reset only once the file is open, so a failed open leaves the count of
  // the file before.
  ReadWordList(reader, words, count);
}

void ReadWordList(rtl::TextReader& reader, std::array<Word, MaxWords + 1>& words,
                  std::int32_t& count) {
  count = 0;
  while (!reader.Eof()) {
    if (count == MaxWords) {
      // Further lines are read to the end, but there is no slot for them.
      reader.SkipLine();
      continue;
    }
    ++count;  // counted when begun, so a failed read still counts its line
    words[static_cast<std::size_t>(count)] = reader.ReadLine();
  }
}

void LoadWordLists(WordLists& lists) {
  ReadWordList(GappedListName, lists.GappedWords, lists.WordCount);
  ReadWordList(CorrectListName, lists.CorrectWords, lists.WordCount);
}

}  // namespace drill
