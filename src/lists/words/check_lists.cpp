#include "drill/list_rules.h"
#include "lists/words/check_lists.h"

#include <algorithm>
#include <optional>

#include "lists/words/decode.h"
#include "lists/files/files.h"
#include "lists/words/make_lists.h"
#include "lists/files/paths.h"
#include "rtl/codepage.h"
#include "rtl/text_reader.h"
#include "lists/words/text.h"
#include "lists/words/word_checks.h"

namespace lists {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Lines joined by lone CRs, in a file that is mostly junk, would each be one.
constexpr std::size_t kMaxFileFindings = 1000;

// What one list file holds: the entries the drill stores, and what the
// drill's reading hides (the raw bytes, the lines past the last slot).
struct ListFile {
  std::string name;
  bool read = false;
  int count = 0;      // entries stored, as WordCount counts them
  int lineCount = 0;  // lines of the text, those past the last slot too
  std::string bytes;
  bool foreign = false;  // in UTF-8 or UTF-16: comparing its lines says nothing more
  bool utf16 = false;    // nor counting them
  bool bom = false;      // its first line holds a byte-order mark
  int firstJoined = 0;   // the first entry made of several lines, 0 for none
};

int CountLines(std::string_view bytes) {
  rtl::TextReader reader(rtl::TextReader::Memory{bytes});
  int lines = 0;
  while (!reader.Eof()) {
    reader.SkipLine();
    ++lines;
  }
  return lines;
}

// Reads the file's bytes once, opened as the drill opens it, and takes the
// entries from them with the drill's own reading.
void ReadListFile(ListFile& file, std::array<drill::Word, drill::MaxWords + 1>& words,
                  std::int32_t& count, std::vector<Finding>& findings) {
  files::FileError error;
  if (!files::ReadInput(file.name, file.bytes, error)) {
    findings.push_back({file.name, 0, FindingKind::CannotOpen, say::CannotRead(error)});
    return;
  }
  rtl::TextReader reader(rtl::TextReader::Memory{file.bytes});
  drill::ReadWordList(reader, words, count);
  file.count = count;
  file.lineCount = CountLines(file.bytes);
  file.read = true;
}

// Faults of one file that the drill's reading hides.
void CheckBytes(ListFile& file, std::vector<Finding>& findings) {
  const std::string& bytes = file.bytes;
  // The whole file as UTF-16 by its zero bytes; the encoding itself is
  // guessed once, from the text before any Ctrl-Z.
  if (Utf16Order(bytes) != 0) {
    findings.push_back({file.name, 0, FindingKind::Utf16Text, say::Utf16File()});
    file.foreign = file.utf16 = true;
    return;
  }
  const std::size_t textEnd = std::min(bytes.find(kCtrlZ), bytes.size());
  std::string_view text(bytes.data(), textEnd);

  const Encoding encoding = GuessEncoding(text);
  if (encoding == Encoding::Utf8WithMark) {
    findings.push_back({file.name, 1, FindingKind::ByteOrderMark, say::ByteOrderMark()});
    file.bom = true;
    text.remove_prefix(kUtf8Bom.size());
  }
  if (encoding == Encoding::Utf8 || (file.bom && LooksLikeUtf8(text))) {
    const auto high = std::find_if(text.begin(), text.end(), [](char c) { return c & 0x80; });
    const auto offset = (text.data() - bytes.data()) + (high - text.begin());
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, kLf));
    findings.push_back({file.name, line, FindingKind::Utf8Text, say::Utf8File()});
    file.foreign = true;
  }

  // A CR that is not part of a line end joins two lines into one entry.
  int line = 1;
  int joined = 0;
  auto flush = [&] {
    if (joined == 0) return;
    findings.push_back({file.name, line, FindingKind::CrLineEnds, say::JoinedLines(joined + 1)});
    if (file.firstJoined == 0) file.firstJoined = line;
    joined = 0;
  };
  for (std::size_t i = 0; i < textEnd && findings.size() < kMaxFileFindings; ++i) {
    if (bytes[i] == kLf) {
      flush();
      ++line;
    } else if (bytes[i] == kCr) {
      std::size_t next = i;
      while (next < textEnd && bytes[next] == kCr) ++next;
      if (next < textEnd && bytes[next] != kLf) ++joined;
      i = next - 1;
    }
  }
  flush();

  if (textEnd < bytes.size() &&
      bytes.find_first_not_of(std::string{kCr, kLf, kCtrlZ}, textEnd) != std::string::npos) {
    findings.push_back({file.name, line, FindingKind::CtrlZ, say::CtrlZ()});
  }

  if (file.lineCount > drill::MaxWords) {
    findings.push_back({file.name, drill::MaxWords + 1, FindingKind::TooManyWords,
                        say::TooManyLines(file.lineCount)});
  }
}

std::u32string Decoded(const drill::Word& word) {
  std::u32string text;
  for (char b : word) text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
  return text;
}

// A Latin letter among Cyrillic ones, which no learner types on a Russian
// keyboard. True when there is one.
bool CheckLatin(const std::string& file, int k, const drill::Word& word,
                std::vector<Finding>& findings) {
  const std::u32string text = Decoded(word);
  const std::size_t at = LatinAmongCyrillic(text);
  if (at == std::u32string::npos) return false;
  findings.push_back({file, k, FindingKind::LatinLetter,
                      say::LatinLetter(Cp1251ToUtf8(word), at + 1, std::string(1, word[at]))});
  return true;
}

// A control character, or a byte that stands for none: no learner types
// it, and many a screen does not show it. True when there is one.
bool CheckControl(const std::string& file, int k, const drill::Word& word,
                  std::vector<Finding>& findings) {
  for (const char c : word) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x98) {
      findings.push_back({file, k, FindingKind::BadCharacter, say::UnassignedByte(b)});
      return true;
    }
    if (b < 0x20 || b == 0x7F) {
      findings.push_back({file, k, FindingKind::BadCharacter, say::ControlCharacter(b)});
      return true;
    }
  }
  return false;
}

// How an answer that is no letter is named: a character a reader sees as
// itself, the rest by their names.
std::string NamedAnswer(char answer) {
  switch (answer) {
    case ' ':
      return "пробел";
    case '\xA0':
      return "неразрывный пробел";
    case '\xAD':
      return "мягкий перенос";
    default:
      return "«" + Cp1251ToUtf8(std::string(1, answer)) + "»";
  }
}

bool IsLetter(char c) {
  return rtl::IsCp1251Letter(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

drill::Word TrimEnd(drill::Word s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

drill::Word TrimStart(drill::Word s) {
  s.erase(0, std::min(s.find_first_not_of(" \t"), s.size()));
  return s;
}

bool OneLetter(const std::optional<drill::Word>& answer) {
  return answer && answer->size() == 1;
}

// A pair is sound exactly when one letter, put into the gap the way the
// drill puts the learner's answer, makes the correct word.
void CheckPair(const ListFile& gappedFile, const ListFile& correctFile, int k,
               const drill::Word& gapped, const drill::Word& correct,
               std::vector<Finding>& findings) {
  const std::size_t gap = drill::GapIndex(gapped);
  if (gap == gapped.size()) {
    findings.push_back(
        {gappedFile.name, k, FindingKind::NoFullStop, say::NoFullStop(Cp1251ToUtf8(gapped))});
    return;
  }
  const std::string pairName = gappedFile.name + " и " + correctFile.name;
  const std::string shownWord = Cp1251ToUtf8(gapped);
  const std::string correctWord = Cp1251ToUtf8(correct);
  const std::string shownGap = gapped.substr(gap, drill::GapLength);
  const std::optional<drill::Word> answer = drill::AnswerFor(gapped, correct);
  if (OneLetter(answer) && !IsLetter((*answer)[0])) {
    findings.push_back({pairName, k, FindingKind::AnswerNotALetter,
                        say::AnswerNotALetter(shownWord, correctWord, NamedAnswer((*answer)[0]))});
    return;
  }
  if (OneLetter(answer)) {
    CheckWord(correct, static_cast<int>(gap), pairName, k, findings);
    if (shownGap != std::string(drill::GapLength, '.')) {
      findings.push_back({gappedFile.name, k, FindingKind::GapShownOddly,
                          say::GapShownOddly(shownWord, Cp1251ToUtf8(shownGap))});
    }
    return;
  }
  if (shownGap != std::string(drill::GapLength, '.')) {
    const bool dotsLater = gapped.find("...") != drill::Word::npos;
    findings.push_back({gappedFile.name, k, FindingKind::GapNotDots,
                        say::GapNotDots(shownWord, dotsLater, Cp1251ToUtf8(shownGap))});
    return;
  }
  std::optional<say::Difference> difference;
  if (OneLetter(drill::AnswerFor(TrimEnd(gapped), TrimEnd(correct)))) {
    difference = say::Difference::TrailingBlanks;
  } else if (OneLetter(drill::AnswerFor(TrimStart(gapped), TrimStart(correct)))) {
    difference = say::Difference::LeadingBlanks;
  } else if (!answer) {
    difference = say::Difference::OutsideGap;
  }
  if (difference) {
    findings.push_back({pairName, k, FindingKind::DiffersOutsideGap,
                        say::DiffersOutsideGap(shownWord, correctWord, *difference)});
    return;
  }
  findings.push_back({pairName, k, FindingKind::GapNotOneLetter,
                      say::GapNotOneLetter(shownWord, correctWord, Cp1251ToUtf8(*answer))});
}

}  // namespace

CheckResult CheckListPair(const std::string& dir) {
  CheckResult result;
  std::vector<Finding>& findings = result.findings;
  ListFile gapped, correct;
  gapped.name = paths::Join(dir, drill::GappedListName);
  correct.name = paths::Join(dir, drill::CorrectListName);

  // The drill stops at a failed in1.txt and never opens in2.txt; in2.txt is
  // still checked then, but outside the lists the drill would hold.
  ReadListFile(gapped, result.lists.GappedWords, result.lists.WordCount, findings);
  std::array<drill::Word, drill::MaxWords + 1> unused;
  std::int32_t unusedCount = 0;
  if (gapped.read) {
    ReadListFile(correct, result.lists.CorrectWords, result.lists.WordCount, findings);
  } else {
    ReadListFile(correct, unused, unusedCount, findings);
  }
  for (ListFile* file : {&gapped, &correct}) {
    if (file->read) CheckBytes(*file, findings);
  }
  if (correct.read && correct.count < drill::MinWords) {
    findings.push_back(
        {correct.name, 0, FindingKind::TooFewWords, say::TooFewWords(correct.count, true)});
  }
  if (!gapped.read || !correct.read || gapped.utf16 || correct.utf16) return result;

  if (gapped.count < correct.count) {
    findings.push_back({gapped.name, 0, FindingKind::GappedListShorter,
                        say::GappedListShorter(gapped.count, correct.count)});
  } else if (gapped.count > correct.count) {
    findings.push_back({gapped.name, 0, FindingKind::GappedListLonger,
                        say::GappedListLonger(gapped.count, correct.count)});
  }
  result.pairCount = std::min(gapped.count, correct.count);
  // Text in UTF-8 or UTF-16 never matches what the learner types; comparing
  // it line by line would only repeat that on every line.
  if (gapped.foreign || correct.foreign) return result;
  // Past a joined line the pairs are shifted; comparing them would only
  // repeat that.
  int compared = result.pairCount;
  for (const ListFile* file : {&gapped, &correct}) {
    if (file->firstJoined != 0) compared = std::min(compared, file->firstJoined - 1);
  }
  RepeatedWords repeats;
  for (int k = 1; k <= compared; ++k) {
    if (k == 1 && (gapped.bom || correct.bom)) continue;  // the mark explains it
    const auto slot = static_cast<std::size_t>(k);
    const drill::Word& gappedWord = result.lists.GappedWords[slot];
    const drill::Word& correctWord = result.lists.CorrectWords[slot];
    const bool control = CheckControl(gapped.name, k, gappedWord, findings);
    if (CheckControl(correct.name, k, correctWord, findings) || control) continue;
    const bool latin = CheckLatin(gapped.name, k, gappedWord, findings);
    if (CheckLatin(correct.name, k, correctWord, findings) || latin) continue;
    const int problems = CountProblems(findings);
    CheckPair(gapped, correct, k, gappedWord, correctWord, findings);
    // A pair in error is no word of the lists yet, as make counts repeats.
    if (CountProblems(findings) > problems) continue;
    if (std::optional<Finding> repeat = repeats.Repeat(correctWord, correct.name, k))
      findings.push_back(std::move(*repeat));
  }
  return result;
}

}  // namespace lists
