/*
 * Turns a teacher's list of correct words into the bytes of in1.txt and in2.txt and puts that pair
 * on disk. MakeLists decodes the source, splits and trims its lines, and has MakeEntry find the
 * gap and encode each word, while complaints gather as findings. The two texts are joined only at
 * the end, so one problem leaves both empty, yet the later lines are still examined. WriteListPair
 * looks at neither the findings nor the word count, so its caller must do that first.
 */
#include "make_lists.h"

#include <cstdio>
#include <map>
#include <random>

#include "files.h"
#include "rtl/codepage.h"
#include "text.h"
#include "word_checks.h"

namespace lists {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Both limits are also spelled out as numbers in the Russian messages of MakeLists, which have to
// change with them.
constexpr int kMinWords = 10;
constexpr int kMaxWords = 200;

// Besides space and tab this takes the no-break space and a stray U+FEFF, neither of which shows
// in an editor.
bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0xFEFF;
}

bool IsLetter(char32_t c) {
  return (c >= 0x400 && c <= 0x4FF) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Lower case only, as in IsPractisedVowel: «ЧАЩА» gets no gap by the rule and needs a bracket
// mark.
bool IsSibilant(char32_t c) {
  return c == U'ж' || c == U'ш' || c == U'ч' || c == U'щ';
}

bool IsPractisedVowel(char32_t c) {
  return c == U'и' || c == U'а' || c == U'у';
}

std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// With a byte-order mark the source is held to UTF-8. Without one, a single invalid sequence makes
// the whole source be read again as Windows-1251, never a mixture; clear() drops what the failed
// attempt left in text.
std::u32string DecodeSource(std::string_view source) {
  std::u32string text;
  if (source.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    DecodeUtf8(source.substr(kUtf8Bom.size()), text);  // bad bytes become U+FFFD
  } else if (!DecodeUtf8(source, text)) {
    text.clear();
    for (char b : source) text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
  }
  return text;
}

// Lines end with LF, CR LF or CR alone: whatever the teacher's editor wrote.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
  // Starts with one empty line, so back() is valid at once. A line end at the end of the source
  // adds an empty last line, which MakeLists skips.
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      // CR LF has to count as one line end, or the line numbers in the findings would run ahead of
      // the editor's.
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

std::u32string Trim(const std::u32string& line) {
  std::size_t begin = 0, end = line.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

struct Entry {
  std::string gapped;
  std::string correct;
};

// Either fills entry or returns the problem's kind and text.
bool MakeEntry(const std::u32string& line, Entry& entry, Kind& kind, std::string& text) {
  std::u32string word = line;
  std::size_t gap = std::u32string::npos;
  const std::size_t open = line.find(U'[');
  if (open != std::u32string::npos || line.find(U']') != std::u32string::npos) {
    // The length test comes first, so that open + 1 and open + 2 are inside the line. The last two
    // tests refuse a second pair and a "]" standing before the "[".
    const bool single = open != std::u32string::npos && open + 2 < line.size() &&
                        line[open + 2] == U']' && IsLetter(line[open + 1]) &&
                        line.find_first_of(U"[]", open + 3) == std::u32string::npos &&
                        line.find(U']') == open + 2;
    if (!single) {
      kind = Kind::BadMark;
      text = "неверная пометка: в квадратных скобках должна стоять одна буква, например маш[и]на";
      return false;
    }
    // For "маш[и]на" open is 3: the word becomes "маш" + "и" + "на", and the letter moves into the
    // place of its bracket, so the gap is 3 too.
    word = line.substr(0, open) + line[open + 1] + line.substr(open + 3);
    gap = open;
  }

  std::string correct;
  for (char32_t c : word) {
    char byte;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      kind = Kind::BadCharacter;
      text = "управляющий знак " + CodePoint(c) + " в слове";
      return false;
    }
    // DecodeSource leaves U+FFFD for bad bytes after a byte-order mark. Tested before the
    // conversion below, so that the teacher reads about the encoding and not about an odd
    // character.
    if (c == 0xFFFD) {
      kind = Kind::BadCharacter;
      text = "файл начинается с метки UTF-8, но эта строка не в UTF-8";
      return false;
    }
    if (!rtl::UnicodeToCp1251(c, byte)) {
      std::string shown;
      AppendUtf8(shown, c);
      kind = Kind::BadCharacter;
      text = "знака «" + shown + "» (" + CodePoint(c) +
             ") нет в кодировке Windows-1251, в которой программа читает слова";
      return false;
    }
    correct.push_back(byte);
  }

  // Reached without a mark only. The first fitting pair wins: in «чаща» the gap is 1, giving
  // "ч...ща", and the second «ща» stays whole.
  if (gap == std::u32string::npos) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (IsSibilant(word[i - 1]) && IsPractisedVowel(word[i])) {
        gap = i;
        break;
      }
    }
    if (gap == std::u32string::npos) {
      kind = Kind::NoGapLetter;
      text = "«" + ToUtf8(word) +
             "»: нет буквы для пропуска (и, а или у после ж, ш, ч, щ); "
             "отметьте букву скобками, например маш[и]на";
      return false;
    }
  }
  // npos is larger than any gap, so a word without a full stop passes. MakeLists relies on this
  // test when it looks up the first "..." in gapped.
  if (word.find(U'.') < gap) {
    kind = Kind::FullStopBeforeGap;
    text =
        "«" + ToUtf8(word) + "»: точка перед пропуском, а программа считает пропуском первую точку";
    return false;
  }
  // Every character is one byte now, so character positions are byte positions.
  entry.gapped = correct.substr(0, gap) + "..." + correct.substr(gap + 1);
  entry.correct = std::move(correct);
  return true;
}

}  // namespace

MadeLists MakeLists(std::string_view source, const std::string& sourceName) {
  MadeLists made;
  std::vector<Entry> entries;
  std::map<std::string, int> firstLine;  // correct word -> its source line
  bool problems = false;
  const std::vector<std::u32string> lines = SplitLines(DecodeSource(source));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    const std::u32string line = Trim(lines[i]);
    if (line.empty() || line[0] == U'#') continue;
    // Counted before MakeEntry, so words with errors count towards both limits.
    ++made.wordCount;
    // Equality, not "greater": a list of 300 words gets this finding once, at its 201st word.
    if (made.wordCount == kMaxWords + 1) {
      made.findings.push_back({sourceName, lineNo, Kind::TooManyWords,
                               "это 201-е слово, а в списке может быть не больше 200 слов"});
      problems = true;
    }
    Entry entry;
    Kind kind;
    std::string text;
    if (!MakeEntry(line, entry, kind, text)) {
      made.findings.push_back({sourceName, lineNo, kind, std::move(text)});
      problems = true;
      continue;
    }
    CheckWord(entry.correct, static_cast<int>(entry.gapped.find("...")), sourceName, lineNo,
              made.findings);
    // The key is the correct word alone, so the same word with another letter marked is still a
    // repeat. emplace keeps the first entry, so a third occurrence also names the first line.
    const auto [seen, added] = firstLine.emplace(entry.correct, lineNo);
    if (!added) {
      made.findings.push_back({sourceName, lineNo, Kind::DuplicateWord,
                               "слово «" + Cp1251ToUtf8(entry.correct) + "» уже есть в строке " +
                                   std::to_string(seen->second)});
    }
    entries.push_back(std::move(entry));
  }
  if (made.wordCount < kMinWords) {
    made.findings.push_back({sourceName, 0, Kind::TooFewWords,
                             "в списке " + CountOf(made.wordCount, "слово", "слова", "слов") +
                                 ", а для упражнения нужно не меньше 10"});
    problems = true;
  }
  // CheckWord adds its findings without touching the flag, hence the count as well.
  if (problems || CountProblems(made.findings) > 0) return made;
  for (const Entry& entry : entries) {
    made.gapped += entry.gapped + "\r\n";
    made.correct += entry.correct + "\r\n";
  }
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
    // Looks at both names before returning, so the teacher learns of both files in one run.
    for (const std::string& path : {final1, final2}) {
      if (files::Exists(path)) {
        findings.push_back(
            {path, 0, Kind::FileExists, "файл уже есть; чтобы заменить его, добавьте --force"});
      }
    }
    if (!findings.empty()) return findings;
  }

  std::random_device entropy;
  // One tag serves all three side files, for example in1.txt.zhishi-123.tmp. They lie beside the
  // final files, so each rename stays within one folder.
  const std::string tag = ".zhishi-" + std::to_string(entropy() % 1000000000u);
  const std::string temp1 = final1 + tag + ".tmp";
  const std::string temp2 = final2 + tag + ".tmp";
  const std::string saved1 = final1 + tag + ".old";
  std::string error;
  // Reads error by reference, when called. That is why the undo steps below put their own errors
  // into ignored: the message keeps the first cause.
  auto fail = [&](const std::string& path) {
    findings.push_back(
        {path, 0, Kind::CannotWrite,
         "не удалось записать (" + error + "); файлы in1.txt и in2.txt не изменены"});
    return findings;
  };

  if (!files::WriteNewFile(temp1, lists.gapped, error)) return fail(temp1);
  if (!files::WriteNewFile(temp2, lists.correct, error)) {
    files::Remove(temp1);
    return fail(temp2);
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
    // The new in1.txt has to go before the old one can take its name back; with no old file, the
    // folder is left without in1.txt, as before.
    files::Remove(final1);
    if (hadOld) files::Rename(saved1, final1, ignored);
    files::Remove(temp2);
    return fail(final2);
  }
  // Last, when nothing can fail any more that would need the old file. The result is not looked
  // at, so a copy that stays behind does not turn a written pair into a failure.
  if (hadOld) files::Remove(saved1);
  return findings;
}

}  // namespace lists
