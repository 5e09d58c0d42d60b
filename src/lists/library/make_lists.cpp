#include "lists/library/make_lists.h"

#include <algorithm>
#include <map>
#include <optional>

#include "lists/library/decode.h"
#include "lists/library/files.h"
#include "lists/library/paths.h"
#include "rtl/codepage.h"
#include "lists/library/text.h"
#include "lists/library/word_checks.h"

namespace lists {

namespace {

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0xFEFF;
}

bool IsLetter(char32_t c) {
  return rtl::IsCyrillic(c) || rtl::IsLatinLetter(c);
}

using rtl::ToLower;

// The rule's letters are Windows-1251 bytes; a character without one is none
// of them.
bool IsSibilant(char32_t c) {
  char byte;
  return rtl::UnicodeToCp1251(ToLower(c), byte) && drill::IsHushingConsonant(byte);
}

bool IsPractisedVowel(char32_t c) {
  char byte;
  return rtl::UnicodeToCp1251(ToLower(c), byte) && drill::IsPractisedVowel(byte);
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
    if (!single) return Problem{Kind::BadMark, say::BadMark()};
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
    if (c == kBadByte) return Problem{Kind::BadUtf8, say::BadByte(encoding)};
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return Problem{Kind::BadCharacter, say::ControlCharacter(c)};
    char byte;
    if (!rtl::UnicodeToCp1251(c, byte))
      return Problem{Kind::BadCharacter, say::NotInWindows1251(c)};
  }
  if (const std::size_t latin = LatinAmongCyrillic(word); latin != std::u32string::npos) {
    std::string letter;
    AppendUtf8(letter, word[latin]);
    return Problem{Kind::LatinLetter, say::LatinLetter(ToUtf8(word), latin + 1, letter)};
  }
  if (gap < 0) gap = UsualGap(word);
  if (gap < 0) {
    if (const std::optional<std::string> text = RuleBroken(made.correct))
      return Problem{Kind::RuleBroken, *text};
    return Problem{Kind::NoGapLetter, say::NoGapLetter(ToUtf8(word))};
  }
  made.gap = gap;
  made.gapped = drill::MakeGapped(made.correct, static_cast<std::size_t>(gap));
  // The drill takes the first full stop for the gap, whatever make meant.
  if (drill::GapIndex(made.gapped) != static_cast<std::size_t>(gap))
    return Problem{Kind::FullStopBeforeGap, say::FullStopBeforeGap(ToUtf8(word))};
  return std::nullopt;
}

// Repeats are found whatever the case: "Чаща" and "чаща" are one word.
std::u32string Folded(const drill::Word& word) {
  std::u32string folded;
  for (char b : word)
    folded.push_back(ToLower(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b))));
  return folded;
}

}  // namespace

int UsualGap(const std::u32string& word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (IsSibilant(word[i - 1]) && IsPractisedVowel(word[i])) return static_cast<int>(i);
  }
  return -1;
}

MadeLists MakeLists(std::string_view bytes, const std::string& sourceName) {
  return MakeLists(DecodeWordsFile(bytes), sourceName);
}

LineVerdict JudgeLine(std::u32string_view line, const char* encoding, bool examine) {
  LineVerdict verdict;
  line = Trim(line);
  verdict.wordLine = !line.empty() && line[0] != U'#';
  if (!verdict.wordLine || !examine) return verdict;
  verdict.examined = true;
  if (auto problem = MakeWord(line, encoding, verdict.word)) {
    verdict.findings.push_back({"", 0, problem->kind, std::move(problem->text)});
    verdict.problem = true;
  } else {
    CheckWord(verdict.word.correct, verdict.word.gap, "", 0, verdict.findings);
    verdict.folded = Folded(verdict.word.correct);
  }
  return verdict;
}

MadeLists MakeLists(const DecodedText& source, const std::string& sourceName) {
  const std::u32string& text = source.text;
  // Lines end with LF, CR LF or CR alone: whatever the teacher's editor wrote.
  // Looked for one character at a time: find_first_of scans its set for each.
  std::vector<std::u32string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'\r' && text[i] != U'\n') continue;
    lines.push_back(std::u32string_view(text).substr(start, i - start));
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  lines.push_back(std::u32string_view(text).substr(start));
  LineVerdict verdict;
  return MakeLists(
      static_cast<int>(lines.size()),
      [&](int index, bool examine) -> const LineVerdict& {
        verdict = JudgeLine(lines[static_cast<std::size_t>(index)], source.encoding, examine);
        return verdict;
      },
      sourceName);
}

MadeLists MakeLists(int lineCount, const JudgedLine& judged, const std::string& sourceName) {
  MadeLists made;
  std::map<std::u32string, int> firstLine;  // the word in lower case -> its source line
  bool problems = false;
  for (int index = 0; index < lineCount; ++index) {
    const int lineNo = index + 1;
    const LineVerdict& verdict = judged(index, made.wordCount < MaxExamined);
    if (!verdict.wordLine) continue;
    ++made.wordCount;
    if (made.wordCount == drill::MaxWords + 1) {
      made.findings.push_back({sourceName, lineNo, Kind::TooManyWords, say::WordPastTheLimit()});
      problems = true;
    }
    if (made.wordCount > MaxExamined) continue;
    MadeWord word = verdict.word;
    word.line = lineNo;
    for (const Finding& finding : verdict.findings)
      made.findings.push_back({sourceName, lineNo, finding.kind, finding.text});
    if (verdict.problem) {
      problems = true;
    } else {
      const auto [seen, added] = firstLine.emplace(verdict.folded, lineNo);
      if (!added) {
        made.findings.push_back({sourceName, lineNo, Kind::DuplicateWord,
                                 say::DuplicateWord(Cp1251ToUtf8(word.correct), seen->second)});
      }
    }
    made.words.push_back(std::move(word));
  }
  if (made.wordCount < drill::MinWords) {
    made.findings.push_back(
        {sourceName, 0, Kind::TooFewWords, say::TooFewWords(made.wordCount, false)});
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
    made.findings.push_back({sourceName, 0, Kind::BadCharacter, say::ReadsAsAnotherEncoding()});
  }
  if (CountProblems(made.findings) > 0) return made;
  made.gapped = std::move(gapped);
  made.correct = std::move(correct);
  return made;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  return paths::Join(dir, name);
}

std::vector<Finding> WriteListPair(const std::string& dir, const MadeLists& lists, bool force,
                                   const FileOps& ops) {
  const std::string final1 = JoinPath(dir, drill::GappedListName);
  const std::string final2 = JoinPath(dir, drill::CorrectListName);
  std::vector<Finding> findings;
  if (!force) {
    for (const std::string& path : {final1, final2}) {
      if (files::Exists(path)) findings.push_back({path, 0, Kind::FileExists, say::FileExists()});
    }
    if (!findings.empty()) return findings;
  }

  const bool in2Existed = files::Exists(final2);
  std::string error, savedName;
  // Named by the file it was to become, and saying what is left where: the
  // side names mean nothing to a teacher unless one holds the old list.
  auto fail = [&](const std::string& path, say::In1Left in1, bool onlySaved) {
    findings.push_back({path, 0, Kind::CannotWrite,
                        say::CannotWrite(error, in1, onlySaved ? savedName : "", in2Existed)});
    return findings;
  };
  ReplaceResult first = PutFileInPlace(final1, lists.gapped, {.keepOld = true}, ops);
  savedName = paths::Name(first.aside);
  if (!first.ok) {
    error = first.error;
    return fail(final1, first.aside.empty() ? say::In1Left::AsItWas : say::In1Left::Gone,
                !first.aside.empty());
  }
  const ReplaceResult second = PutFileInPlace(final2, lists.correct, {}, ops);
  if (!second.ok) {
    error = second.error;
    // The old in1.txt goes back over the new one; without it, the new one
    // goes, for a pair that does not match misleads the drill.
    const bool hadOld = !first.aside.empty();
    std::string ignored;
    if (hadOld && PutBack(first.aside, final1, ignored, ops))
      return fail(final2, say::In1Left::AsItWas, false);
    if (ops.remove(final1))
      return fail(final2, hadOld ? say::In1Left::Gone : say::In1Left::AsItWas, hadOld);
    return fail(final2, say::In1Left::New, hadOld);
  }
  if (!first.aside.empty()) ops.remove(first.aside);
  return findings;
}

}  // namespace lists
