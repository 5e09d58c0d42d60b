#include "lists/library/check_lists.h"

#include <algorithm>
#include <optional>

#include "lists/library/files.h"
#include "lists/library/make_lists.h"
#include "rtl/codepage.h"
#include "rtl/text_reader.h"
#include "lists/library/text.h"
#include "lists/library/word_checks.h"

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
  std::string error;
  if (!files::ReadInput(file.name, file.bytes, error)) {
    findings.push_back({file.name, 0, Kind::CannotOpen, "не удалось прочитать файл: " + error});
    return;
  }
  rtl::TextReader reader(rtl::TextReader::Memory{file.bytes});
  drill::ReadWordList(reader, words, count);
  file.count = count;
  file.lineCount = CountLines(file.bytes);
  file.read = true;
}

constexpr const char* kSaveAsAnsi =
    "сделайте файлы заново командой make из списка слов или сохраните этот файл в Блокноте "
    "через «Сохранить как» с кодировкой ANSI";

// Faults of one file that the drill's reading hides.
void CheckBytes(ListFile& file, std::vector<Finding>& findings) {
  const std::string& bytes = file.bytes;
  if (GuessEncoding(bytes) == Encoding::Utf16) {
    findings.push_back({file.name, 0, Kind::Utf16Text,
                        std::string("файл в кодировке UTF-16 («Юникод»), а тренажёр читает "
                                    "только Windows-1251 (ANSI) и не поймёт в нём ни слова; ") +
                            kSaveAsAnsi});
    file.foreign = file.utf16 = true;
    return;
  }
  const std::size_t textEnd = std::min(bytes.find(kCtrlZ), bytes.size());
  std::string_view text(bytes.data(), textEnd);

  const Encoding encoding = GuessEncoding(text);
  if (encoding == Encoding::Utf8WithMark) {
    findings.push_back({file.name, 1, Kind::ByteOrderMark,
                        std::string("файл начинается с метки BOM: он сохранён в UTF-8, а "
                                    "тренажёр читает только Windows-1251 (ANSI); ") +
                            kSaveAsAnsi});
    file.bom = true;
    text.remove_prefix(kUtf8Bom.size());
  }
  if (encoding == Encoding::Utf8 || (file.bom && LooksLikeUtf8(text))) {
    const auto high = std::find_if(text.begin(), text.end(), [](char c) { return c & 0x80; });
    const auto offset = (text.data() - bytes.data()) + (high - text.begin());
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, kLf));
    findings.push_back({file.name, line, Kind::Utf8Text,
                        std::string("текст в кодировке UTF-8, а тренажёр читает только "
                                    "Windows-1251 (ANSI): русские буквы не совпадут с тем, что "
                                    "вводит ученик; ") +
                            kSaveAsAnsi});
    file.foreign = true;
  }

  // A CR that is not part of a line end joins two lines into one entry.
  int line = 1;
  int joined = 0;
  auto flush = [&] {
    if (joined == 0) return;
    findings.push_back({file.name, line, Kind::CrLineEnds,
                        "строки разделены одним знаком CR, без LF: программа читает " +
                            CountOf(joined + 1, "строку", "строки", "строк") +
                            " как одно слово, и номера строк дальше не совпадают; сохраните "
                            "файл с концами строк Windows (CR LF)"});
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
    findings.push_back({file.name, line, Kind::CtrlZ,
                        "знак Ctrl-Z (конец текста): программа не читает ничего после него, "
                        "а дальше в файле ещё есть текст"});
  }

  if (file.lineCount > drill::MaxWords) {
    findings.push_back({file.name, drill::MaxWords + 1, Kind::TooManyWords,
                        "в файле " + CountOf(file.lineCount, "строка", "строки", "строк") +
                            ": программа берёт только первые " + std::to_string(drill::MaxWords)});
  }
}

std::string Quoted(const drill::Word& word) {
  return "«" + Cp1251ToUtf8(word) + "»";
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
  findings.push_back(
      {file, k, Kind::LatinLetter,
       Quoted(word) + ": " + std::to_string(at + 1) + "-й знак — латинская буква «" +
           std::string(1, word[at]) +
           "», ученик не наберёт её на русской раскладке; напечатайте её по-русски"});
  return true;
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
    findings.push_back({gappedFile.name, k, Kind::NoFullStop,
                        Quoted(gapped) + ": нет пропуска — в строке нет точки"});
    return;
  }
  const std::string pairName = gappedFile.name + " и " + correctFile.name;
  const std::string both = Quoted(gapped) + " и " + Quoted(correct);
  const std::string shownGap = gapped.substr(gap, drill::GapLength);
  const std::optional<drill::Word> answer = drill::AnswerFor(gapped, correct);
  if (OneLetter(answer)) {
    CheckWord(correct, static_cast<int>(gap), pairName, k, findings);
    if (shownGap != std::string(drill::GapLength, '.')) {
      findings.push_back({gappedFile.name, k, Kind::GapShownOddly,
                          Quoted(gapped) + ": пропуск на экране выглядит как " + Quoted(shownGap) +
                              ", а не «...»; ответ засчитается верно"});
    }
    return;
  }
  if (shownGap != std::string(drill::GapLength, '.')) {
    const std::size_t dots = gapped.find("...");
    findings.push_back({gappedFile.name, k, Kind::GapNotDots,
                        Quoted(gapped) +
                            (dots != drill::Word::npos ? ": точка перед пропуском"
                                                       : ": пропуск не из трёх точек") +
                            "; программа заменяет три знака с первой точки, здесь это " +
                            Quoted(shownGap)});
    return;
  }
  const char* reason = nullptr;
  if (OneLetter(drill::AnswerFor(TrimEnd(gapped), TrimEnd(correct)))) {
    reason = "различаются пробелами в конце строки";
  } else if (OneLetter(drill::AnswerFor(TrimStart(gapped), TrimStart(correct)))) {
    reason = "различаются пробелами в начале строки";
  } else if (!answer) {
    reason = "различаются не только в пропуске";
  }
  if (reason != nullptr) {
    findings.push_back({pairName, k, Kind::DiffersOutsideGap,
                        both + " " + reason + ": это слово нельзя ответить верно"});
    return;
  }
  const std::string filled =
      answer->empty() ? "нет ни одной буквы"
                      : CountOf(static_cast<long>(answer->size()), "знак", "знака", "знаков") +
                            ", " + Quoted(*answer);
  findings.push_back({pairName, k, Kind::GapNotOneLetter,
                      both + ": на месте пропуска " + filled + ", а ученик вписывает одну букву"});
}

}  // namespace

CheckResult CheckListPair(const std::string& dir) {
  CheckResult result;
  std::vector<Finding>& findings = result.findings;
  ListFile gapped, correct;
  gapped.name = JoinPath(dir, "in1.txt");
  correct.name = JoinPath(dir, "in2.txt");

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
    findings.push_back({correct.name, 0, Kind::TooFewWords,
                        "в файле " + CountOf(correct.count, "слово", "слова", "слов") +
                            ", а для упражнения нужно не меньше " +
                            std::to_string(drill::MinWords)});
  }
  if (!gapped.read || !correct.read || gapped.utf16 || correct.utf16) return result;

  if (gapped.count < correct.count) {
    findings.push_back({gapped.name, 0, Kind::GappedListShorter,
                        "в in1.txt " + CountOf(gapped.count, "строка", "строки", "строк") +
                            ", а в in2.txt " + std::to_string(correct.count) +
                            ": словам in2.txt после строки " + std::to_string(gapped.count) +
                            " нет пары, программа покажет их пустыми"});
  } else if (gapped.count > correct.count) {
    findings.push_back({gapped.name, 0, Kind::GappedListLonger,
                        "в in1.txt " + CountOf(gapped.count, "строка", "строки", "строк") +
                            ", а в in2.txt " + std::to_string(correct.count) +
                            ": строки in1.txt после " + std::to_string(correct.count) +
                            "-й не используются"});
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
  for (int k = 1; k <= compared; ++k) {
    if (k == 1 && (gapped.bom || correct.bom)) continue;  // the mark explains it
    const auto slot = static_cast<std::size_t>(k);
    const drill::Word& gappedWord = result.lists.GappedWords[slot];
    const drill::Word& correctWord = result.lists.CorrectWords[slot];
    const bool latin = CheckLatin(gapped.name, k, gappedWord, findings);
    if (CheckLatin(correct.name, k, correctWord, findings) || latin) continue;
    CheckPair(gapped, correct, k, gappedWord, correctWord, findings);
  }
  return result;
}

}  // namespace lists
