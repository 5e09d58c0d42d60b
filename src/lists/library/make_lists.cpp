#include "lists/library/make_lists.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "lists/library/files.h"
#include "rtl/codepage.h"
#include "lists/library/text.h"
#include "lists/library/word_checks.h"

namespace lists {

namespace {

// Stands for a byte that the file's encoding cannot read; no character has it.
constexpr char32_t kBadByte = 0x110000;

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0xFEFF;
}

bool IsLetter(char32_t c) {
  return (c >= 0x400 && c <= 0x4FF) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Lower case for the letters a word list holds: Latin and Russian.
char32_t Lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я')) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ё and the other Cyrillic capitals
  return c;
}

// The rule's letters are Windows-1251 bytes; a character without one is none
// of them.
bool IsSibilant(char32_t c) {
  char byte;
  return rtl::UnicodeToCp1251(Lower(c), byte) && drill::IsHushingConsonant(byte);
}

bool IsPractisedVowel(char32_t c) {
  char byte;
  return rtl::UnicodeToCp1251(Lower(c), byte) && drill::IsPractisedVowel(byte);
}

std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::string Ordinal(std::size_t n) {
  return std::to_string(n) + "-й";
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u32string& text) {
  auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::size_t i = 0;
  if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(u >= 0xD800 && u <= 0xDFFF ? kBadByte : u);
  }
  if (i < bytes.size()) text.push_back(kBadByte);  // an odd byte at the end
}

struct Source {
  std::u32string text;
  const char* encoding;  // for the message about a byte it cannot read
};

Source DecodeSource(std::string_view bytes) {
  Source source;
  switch (GuessEncoding(bytes)) {
    case Encoding::Utf16:
      DecodeUtf16(bytes, Utf16Order(bytes) == 2, source.text);
      source.encoding = "UTF-16";
      break;
    case Encoding::Utf8WithMark:
      bytes.remove_prefix(3);
      [[fallthrough]];
    case Encoding::Utf8:
      DecodeUtf8(bytes, source.text, kBadByte);
      source.encoding = "UTF-8";
      break;
    case Encoding::Windows1251:
      for (char b : bytes)
        source.text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
      source.encoding = "Windows-1251";
      break;
  }
  return source;
}

std::u32string_view Trim(std::u32string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

struct Problem {
  Kind kind;
  std::string text;
};

// Fills word from one source line, or says what keeps it from being a word
// of the lists.
std::optional<Problem> MakeWord(std::u32string_view line, const char* encoding, MadeWord& made) {
  std::u32string word(line);
  int gap = -1;
  const std::size_t open = line.find(U'[');
  if (open != std::u32string::npos || line.find(U']') != std::u32string::npos) {
    const bool single = open != std::u32string::npos && open + 2 < line.size() &&
                        line[open + 2] == U']' && IsLetter(line[open + 1]) &&
                        line.find_first_of(U"[]", open + 3) == std::u32string::npos &&
                        line.find(U']') == open + 2;
    if (!single) {
      return Problem{Kind::BadMark,
                     "неверная пометка: в квадратных скобках должна стоять одна буква, например "
                     "маш[и]на"};
    }
    word = std::u32string(line.substr(0, open)) + line[open + 1] +
           std::u32string(line.substr(open + 3));
    gap = static_cast<int>(open);
  }

  // Every character is one byte in Windows-1251, so character positions are
  // byte positions.
  for (char32_t c : word) {
    char byte;
    made.correct.push_back(c != kBadByte && rtl::UnicodeToCp1251(c, byte) ? byte : '?');
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = word[i];
    if (c == kBadByte) {
      return Problem{Kind::BadUtf8,
                     std::string("в строке есть байт, который не читается в кодировке ") +
                         encoding +
                         ", а в ней записан весь остальной файл; наберите это слово "
                         "заново или сохраните список ещё раз в " +
                         encoding};
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      return Problem{Kind::BadCharacter, "управляющий знак " + CodePoint(c) + " в слове"};
    }
    char byte;
    if (!rtl::UnicodeToCp1251(c, byte)) {
      std::string shown;
      AppendUtf8(shown, c);
      return Problem{Kind::BadCharacter,
                     "знака «" + shown + "» (" + CodePoint(c) +
                         ") нет в кодировке Windows-1251, в которой программа читает слова"};
    }
  }
  if (const std::size_t latin = LatinAmongCyrillic(word); latin != std::u32string::npos) {
    std::string letter;
    AppendUtf8(letter, word[latin]);
    return Problem{Kind::LatinLetter, "«" + ToUtf8(word) + "»: " + Ordinal(latin + 1) +
                                          " знак — латинская буква «" + letter +
                                          "», ученик не наберёт её на русской раскладке; "
                                          "напечатайте её по-русски"};
  }
  if (gap < 0) gap = UsualGap(word);
  if (gap < 0) {
    return Problem{Kind::NoGapLetter, "«" + ToUtf8(word) +
                                          "»: нет буквы для пропуска (и, а или у после ж, ш, ч, "
                                          "щ); отметьте букву скобками, например маш[и]на"};
  }
  made.gap = gap;
  made.gapped = drill::MakeGapped(made.correct, static_cast<std::size_t>(gap));
  // The drill takes the first full stop for the gap, whatever make meant.
  if (drill::GapIndex(made.gapped) != static_cast<std::size_t>(gap)) {
    return Problem{Kind::FullStopBeforeGap,
                   "«" + ToUtf8(word) +
                       "»: точка перед пропуском, а программа считает пропуском первую точку"};
  }
  return std::nullopt;
}

// Repeats are found whatever the case: "Чаща" and "чаща" are one word.
std::u32string Folded(const drill::Word& word) {
  std::u32string folded;
  for (char b : word) folded.push_back(Lower(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b))));
  return folded;
}

}  // namespace

std::u32string SourceText(std::string_view bytes) {
  std::u32string text = DecodeSource(bytes).text;
  std::replace(text.begin(), text.end(), kBadByte, char32_t{0xFFFD});
  return text;
}

int UsualGap(const std::u32string& word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (IsSibilant(word[i - 1]) && IsPractisedVowel(word[i])) return static_cast<int>(i);
  }
  return -1;
}

MadeLists MakeLists(std::string_view bytes, const std::string& sourceName) {
  MadeLists made;
  std::map<std::u32string, int> firstLine;  // the word in lower case -> its source line
  bool problems = false;
  const Source source = DecodeSource(bytes);
  const std::u32string& text = source.text;
  // Lines end with LF, CR LF or CR alone: whatever the teacher's editor wrote.
  int lineNo = 0;
  std::size_t next = 0;
  while (next <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(U"\r\n", next), text.size());
    const std::u32string_view line = Trim(std::u32string_view(text).substr(next, end - next));
    ++lineNo;
    next = end + (text.compare(end, 2, U"\r\n") == 0 ? 2 : 1);
    if (line.empty() || line[0] == U'#') continue;
    ++made.wordCount;
    if (made.wordCount == drill::MaxWords + 1) {
      made.findings.push_back({sourceName, lineNo, Kind::TooManyWords,
                               "это " + std::to_string(drill::MaxWords + 1) +
                                   "-е слово, а в списке может быть не больше " +
                                   std::to_string(drill::MaxWords) + " слов"});
      problems = true;
    }
    if (made.wordCount > MaxExamined) continue;
    MadeWord word;
    word.line = lineNo;
    if (auto problem = MakeWord(line, source.encoding, word)) {
      made.findings.push_back({sourceName, lineNo, problem->kind, std::move(problem->text)});
      problems = true;
    } else {
      CheckWord(word.correct, word.gap, sourceName, lineNo, made.findings);
      const auto [seen, added] = firstLine.emplace(Folded(word.correct), lineNo);
      if (!added) {
        made.findings.push_back({sourceName, lineNo, Kind::DuplicateWord,
                                 "слово «" + Cp1251ToUtf8(word.correct) + "» уже есть в строке " +
                                     std::to_string(seen->second)});
      }
    }
    made.words.push_back(std::move(word));
  }
  if (made.wordCount < drill::MinWords) {
    made.findings.push_back({sourceName, 0, Kind::TooFewWords,
                             "в списке " + CountOf(made.wordCount, "слово", "слова", "слов") +
                                 ", а для упражнения нужно не меньше " +
                                 std::to_string(drill::MinWords)});
    problems = true;
  }
  if (problems) return made;
  std::string gapped, correct;
  for (const MadeWord& word : made.words) {
    gapped += word.gapped + "\r\n";
    correct += word.correct + "\r\n";
  }
  // A few odd runs of characters make Windows-1251 bytes that read as another
  // encoding too; check would then take the files for that encoding.
  if (GuessEncoding(gapped) != Encoding::Windows1251 ||
      GuessEncoding(correct) != Encoding::Windows1251) {
    made.findings.push_back(
        {sourceName, 0, Kind::BadCharacter,
         "в кодировке Windows-1251 эти слова похожи на текст в UTF-8 или UTF-16, и проверка "
         "примет файлы за такой текст; уберите необычные сочетания знаков"});
  }
  if (CountProblems(made.findings) > 0) return made;
  made.gapped = std::move(gapped);
  made.correct = std::move(correct);
  return made;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  const char last = dir.back();
  return last == '/' || last == '\\' ? dir + name : dir + "/" + name;
}

std::vector<Finding> WriteListPair(const std::string& dir, const MadeLists& lists, bool force) {
  const std::string final1 = JoinPath(dir, "in1.txt");
  const std::string final2 = JoinPath(dir, "in2.txt");
  std::vector<Finding> findings;
  if (!force) {
    for (const std::string& path : {final1, final2}) {
      if (files::Exists(path)) {
        findings.push_back(
            {path, 0, Kind::FileExists, "файл уже есть; чтобы заменить его, добавьте --force"});
      }
    }
    if (!findings.empty()) return findings;
  }

  std::random_device entropy;
  const std::string tag = ".zhishi-" + std::to_string(entropy() % 1000000000u);
  const std::string temp1 = final1 + tag + ".tmp";
  const std::string temp2 = final2 + tag + ".tmp";
  const std::string saved1 = final1 + tag + ".old";
  std::string error;
  // Named by the file it was to become: the temporary names mean nothing to
  // a teacher.
  auto fail = [&](const std::string& path) {
    findings.push_back(
        {path, 0, Kind::CannotWrite,
         "не удалось записать файл: " + error + "; файлы in1.txt и in2.txt остались как были"});
    return findings;
  };

  if (!files::WriteNewFile(temp1, lists.gapped, error)) return fail(final1);
  if (!files::WriteNewFile(temp2, lists.correct, error)) {
    files::Remove(temp1);
    return fail(final2);
  }
  // The old in1.txt is kept aside until in2.txt is in place, so that a failure
  // can put it back.
  const bool hadOld = files::IsRegularFile(final1);
  if (hadOld && !files::Rename(final1, saved1, error)) {
    files::Remove(temp1);
    files::Remove(temp2);
    return fail(final1);
  }
  std::string ignored;
  if (!files::Rename(temp1, final1, error)) {
    if (hadOld) files::Rename(saved1, final1, ignored);
    files::Remove(temp1);
    files::Remove(temp2);
    return fail(final1);
  }
  if (!files::Rename(temp2, final2, error)) {
    files::Remove(final1);
    if (hadOld) files::Rename(saved1, final1, ignored);
    files::Remove(temp2);
    return fail(final2);
  }
  if (hadOld) files::Remove(saved1);
  return findings;
}

}  // namespace lists
