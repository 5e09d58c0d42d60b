#include "lists/words/make_lists.h"

#include <algorithm>
#include <map>
#include <optional>

#include "lists/words/decode.h"
#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "rtl/codepage.h"
#include "lists/words/text.h"
#include "lists/words/word_checks.h"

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
  FindingKind kind;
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
    if (!single) return Problem{FindingKind::BadMark, say::BadMark()};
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
    if (c == kBadByte) return Problem{FindingKind::BadUtf8, say::BadByte(encoding)};
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return Problem{FindingKind::BadCharacter, say::ControlCharacter(c)};
    char byte;
    if (!rtl::UnicodeToCp1251(c, byte))
      return Problem{FindingKind::BadCharacter, say::NotInWindows1251(c)};
  }
  if (const std::size_t latin = LatinAmongCyrillic(word); latin != std::u32string::npos) {
    std::string letter;
    AppendUtf8(letter, word[latin]);
    return Problem{FindingKind::LatinLetter, say::LatinLetter(ToUtf8(word), latin + 1, letter)};
  }
  if (gap < 0) gap = UsualGap(word);
  if (gap < 0) {
    if (const std::optional<std::string> text = RuleBroken(made.correct))
      return Problem{FindingKind::RuleBroken, *text};
    bool vowel = false;
    for (std::size_t i = 1; i < made.correct.size() && !vowel; ++i) {
      vowel = drill::IsHushingConsonant(rtl::Cp1251Lower(made.correct[i - 1])) &&
              drill::IsVowel(rtl::Cp1251Lower(made.correct[i]));
    }
    return Problem{FindingKind::NoGapLetter, say::NoGapLetter(ToUtf8(word), vowel)};
  }
  made.gap = gap;
  made.gapped = drill::MakeGapped(made.correct, static_cast<std::size_t>(gap));
  // The drill takes the first full stop for the gap, whatever make meant.
  if (drill::GapIndex(made.gapped) != static_cast<std::size_t>(gap))
    return Problem{FindingKind::FullStopBeforeGap, say::FullStopBeforeGap(ToUtf8(word))};
  return std::nullopt;
}

}  // namespace

std::optional<Finding> RepeatedWords::Repeat(const drill::Word& word, const std::string& file,
                                             int line) {
  std::u32string folded;
  for (char b : word)
    folded.push_back(ToLower(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b))));
  const auto [seen, added] = firstLine_.emplace(std::move(folded), line);
  if (added) return std::nullopt;
  return Finding{file, line, FindingKind::DuplicateWord,
                 say::DuplicateWord(Cp1251ToUtf8(word), seen->second)};
}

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
  RepeatedWords repeats;
  bool problems = false;
  for (int index = 0; index < lineCount; ++index) {
    const int lineNo = index + 1;
    const LineVerdict& verdict = judged(index, made.wordCount < MaxExamined);
    if (!verdict.wordLine) continue;
    ++made.wordCount;
    if (made.wordCount == drill::MaxWords + 1) {
      made.findings.push_back(
          {sourceName, lineNo, FindingKind::TooManyWords, say::WordPastTheLimit()});
      problems = true;
    }
    if (made.wordCount > MaxExamined) continue;
    MadeWord word = verdict.word;
    word.line = lineNo;
    for (const Finding& finding : verdict.findings)
      made.findings.push_back({sourceName, lineNo, finding.kind, finding.text});
    if (verdict.problem) {
      problems = true;
    } else if (std::optional<Finding> repeat = repeats.Repeat(word.correct, sourceName, lineNo)) {
      made.findings.push_back(std::move(*repeat));
    }
    made.words.push_back(std::move(word));
  }
  if (made.wordCount < drill::MinWords) {
    made.findings.push_back(
        {sourceName, 0, FindingKind::TooFewWords, say::TooFewWords(made.wordCount, false)});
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
        {sourceName, 0, FindingKind::BadCharacter, say::ReadsAsAnotherEncoding()});
  }
  if (CountProblems(made.findings) > 0) return made;
  made.gapped = std::move(gapped);
  made.correct = std::move(correct);
  return made;
}

std::vector<Finding> OverInput(const std::string& input, const std::vector<std::string>& outputs,
                               bool folder) {
  std::vector<Finding> findings;
  if (input.empty()) return findings;
  for (const std::string& output : outputs) {
    if (output == input || files::SameFile(input, output))
      findings.push_back({output, 0, FindingKind::OverInput, say::OverInput(input, folder)});
  }
  return findings;
}

namespace {

// The pair's journal: the renames that make the folder's lists one pair
// again, written whole before the first of them and gone after the last, so
// that a kill between the two lists' renames is finished at the next start.
// One name a folder, replaced in one step: it says at every instant which way
// the pair goes, forward to the new lists or back to the old in1.txt.
constexpr const char* kPairJournal = "in~pair.tmp";
constexpr const char* kJournalHead = "zhishi-lists pair\n";
constexpr const char* kJournalEnd = "end\n";

struct Move {
  std::string from;  // a side name in the folder; "" to remove to
  std::string to;
};

std::string JournalText(const std::vector<Move>& moves) {
  std::string text = kJournalHead;
  for (const Move& move : moves) text += move.from + "\t" + move.to + "\n";
  return text + kJournalEnd;
}

// The moves of a whole journal; none for one cut off by a kill, whose lists
// were never touched.
std::vector<Move> JournalMoves(const std::string& text) {
  if (!text.starts_with(kJournalHead) || !text.ends_with(kJournalEnd)) return {};
  std::vector<Move> moves;
  std::size_t at = std::string_view(kJournalHead).size();
  const std::size_t end = text.size() - std::string_view(kJournalEnd).size();
  while (at < end) {
    const std::size_t eol = text.find('\n', at);
    const std::string line = text.substr(at, eol - at);
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return {};
    moves.push_back({line.substr(0, tab), line.substr(tab + 1)});
    at = eol + 1;
  }
  return moves;
}

// Carries out the moves still to do; true when every one is done.
bool Replay(const std::string& dir, const std::vector<Move>& moves, const FileOps& ops,
            files::FileError& error) {
  bool done = true;
  for (const Move& move : moves) {
    const std::string to = paths::Join(dir, move.to);
    if (move.from.empty()) {
      if (files::Exists(to) && !ops.remove(to)) done = false;
      continue;
    }
    const std::string from = paths::Join(dir, move.from);
    if (!files::Exists(from)) continue;  // done before
    bool busy = false;
    if (!ops.rename(from, to, error, busy)) done = false;
  }
  return done;
}

}  // namespace

bool FinishListPair(const std::string& dir, const FileOps& ops) {
  const std::string journal = paths::Join(dir, kPairJournal);
  bool finished = true;
  if (files::Exists(journal)) {
    std::string text;
    files::FileError error;
    // A journal that cannot be read now is not done: it stays, and so do the
    // side files it names, for the next time.
    finished =
        files::ReadInput(journal, text, error) && Replay(dir, JournalMoves(text), ops, error);
    if (finished) finished = ops.remove(journal);
  }
  // Only the journal's side files can be needed, and they are in place now.
  if (finished) {
    RemoveLeftovers(journal, ops);
    RemoveLeftovers(paths::Join(dir, drill::GappedListName), ops);
    RemoveLeftovers(paths::Join(dir, drill::CorrectListName), ops);
  }
  return finished;
}

std::vector<Finding> WriteListPair(const std::string& dir, const MadeLists& lists, bool force,
                                   const FileOps& ops) {
  const std::string final1 = paths::Join(dir, drill::GappedListName);
  const std::string final2 = paths::Join(dir, drill::CorrectListName);
  std::vector<Finding> findings;
  FinishListPair(dir, ops);
  if (!force) {
    for (const std::string& path : {final1, final2}) {
      if (files::Exists(path))
        findings.push_back({path, 0, FindingKind::FileExists, say::FileExists()});
    }
    if (!findings.empty()) return findings;
  }

  const bool in2Existed = files::Exists(final2);
  const bool in1Existed = files::IsRegularFile(final1);
  files::FileError error;
  auto fail = [&](const std::string& path, say::In1Left in1) {
    findings.push_back(
        {path, 0, FindingKind::CannotWrite, say::CannotWrite(error, in1, "", in2Existed)});
    return findings;
  };
  // Both new lists are whole beside their names before either takes its
  // place; the old lists keep theirs until then.
  const std::string temp1 = SideName(final1, ".tmp"), temp2 = SideName(final2, ".tmp");
  if (!ops.writeNewFile(temp1, lists.gapped, true, error))
    return fail(final1, say::In1Left::AsItWas);
  if (!ops.writeNewFile(temp2, lists.correct, true, error)) {
    ops.remove(temp1);
    return fail(final2, say::In1Left::AsItWas);
  }
  for (const auto& [temp, path] : {std::pair{temp1, final1}, std::pair{temp2, final2}}) {
    if (const std::optional<std::uint32_t> attributes =
            files::IsRegularFile(path) ? files::KeptAttributes(path) : std::nullopt)
      files::SetKeptAttributes(temp, *attributes);
  }
  // Kept to put back should in2.txt refuse its new list.
  std::string old1;
  const bool canUndo = !in1Existed || files::ReadWhole(final1, kMaxCopySize, old1, error);
  const std::string journal = paths::Join(dir, kPairJournal);
  const std::vector<Move> forward = {{paths::Name(temp1), drill::GappedListName},
                                     {paths::Name(temp2), drill::CorrectListName}};
  const ReplaceResult journaled =
      canUndo ? PutFileInPlace(journal, JournalText(forward), {}, ops) : ReplaceResult{};
  if (!journaled.ok) {
    if (canUndo) error = journaled.error;
    ops.remove(temp1);
    ops.remove(temp2);
    return fail(final1, say::In1Left::AsItWas);
  }
  if (!RenameRetrying(ops, temp1, final1, error)) {
    ops.remove(temp1);
    ops.remove(temp2);
    ops.remove(journal);
    return fail(final1, say::In1Left::AsItWas);
  }
  files::FileError renameError;
  if (RenameRetrying(ops, temp2, final2, error)) {
    ops.remove(journal);
    return findings;
  }
  // Back to the old in1.txt: the journal turns first, so that a kill on the
  // way back goes on back, not forward.
  std::vector<Move> back;
  std::string temp0;
  if (in1Existed) {
    temp0 = SideName(final1, ".tmp");
    if (ops.writeNewFile(temp0, old1, true, renameError))
      back.push_back({paths::Name(temp0), drill::GappedListName});
  } else {
    back.push_back({"", drill::GappedListName});
  }
  if (!back.empty() && PutFileInPlace(journal, JournalText(back), {}, ops).ok &&
      Replay(dir, back, ops, renameError)) {
    ops.remove(temp2);
    ops.remove(journal);
    return fail(final2, say::In1Left::AsItWas);
  }
  return fail(final2, say::In1Left::New);
}

}  // namespace lists
