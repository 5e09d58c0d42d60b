#include "check_lists.h"

#include <algorithm>

#include "files.h"
#include "make_lists.h"
#include "rtl/exceptions.h"
#include "rtl/text_reader.h"
#include "text.h"
#include "word_checks.h"

namespace lists {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// What one list file holds: the entries the drill stores, and what the
// drill's reading hides (the raw bytes, the lines past the last slot).
struct ListFile {
  std::string name;
  bool read = false;
  int count = 0;      // entries stored, as WordCount counts them
  int lineCount = 0;  // lines of the text, those past the last slot too
  std::string bytes;
  bool utf8 = false;
  bool bom = false;     // its first line holds a byte-order mark
  int firstJoined = 0;  // the first entry made of several lines, 0 for none
};

int CountLines(const std::string& name) {
  rtl::TextReader reader(name);
  int lines = 0;
  while (!reader.Eof()) {
    reader.SkipLine();
    ++lines;
  }
  return lines;
}

// Reads the file into words as the drill does; on failure reports it with the
// drill's own message.
void ReadListFile(ListFile& file, std::array<drill::Word, drill::MaxWords + 1>& words,
                  std::int32_t& count, std::vector<Finding>& findings) {
  try {
    drill::ReadWordList(file.name.c_str(), words, count);
    file.count = count;
    file.lineCount = CountLines(file.name);
    file.bytes = files::ReadAll(file.name);
    file.read = true;
  } catch (const rtl::EInOutError& e) {
    findings.push_back({file.name, 0, Kind::CannotOpen,
                        "файл не читается: " + e.Message() + "; программа не начнёт упражнение"});
  }
}

// Faults of one file that the drill's reading hides.
void CheckBytes(ListFile& file, std::vector<Finding>& findings) {
  const std::string& bytes = file.bytes;
  const std::size_t textEnd = std::min(bytes.find(kCtrlZ), bytes.size());
  std::string_view text(bytes.data(), textEnd);

  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    findings.push_back({file.name, 1, Kind::ByteOrderMark,
                        "файл начинается с метки BOM: он сохранён в UTF-8, а нужна кодировка "
                        "Windows-1251 (в Блокноте: «Сохранить как», кодировка ANSI)"});
    file.bom = true;
    text.remove_prefix(kUtf8Bom.size());
  }
  const auto high = std::find_if(text.begin(), text.end(), [](char c) { return c & 0x80; });
  std::u32string decoded;
  if (high != text.end() && DecodeUtf8(text, decoded)) {
    const auto offset = (text.data() - bytes.data()) + (high - text.begin());
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, kLf));
    findings.push_back({file.name, line, Kind::Utf8Text,
                        "текст в кодировке UTF-8, а программа читает Windows-1251: русские буквы "
                        "не совпадут с тем, что вводит ученик; сохраните файл в кодировке ANSI"});
    file.utf8 = true;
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
  for (std::size_t i = 0; i < textEnd; ++i) {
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
                            ": программа берёт только первые 200"});
  }
}

std::string Quoted(const drill::Word& word) {
  return "«" + Cp1251ToUtf8(word) + "»";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimStart(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

constexpr std::size_t kNoFit = std::string_view::npos;

// How many characters of the correct word stand in the gap, or kNoFit when
// the two differ elsewhere. gapped has its "..." at dot.
std::size_t GapFill(std::string_view gapped, std::string_view correct) {
  const std::size_t dot = gapped.find("...");
  if (dot == std::string_view::npos) return kNoFit;
  const std::string_view prefix = gapped.substr(0, dot);
  const std::string_view suffix = gapped.substr(dot + 3);
  if (correct.size() < prefix.size() + suffix.size() ||
      correct.substr(0, prefix.size()) != prefix ||
      correct.substr(correct.size() - suffix.size()) != suffix)
    return kNoFit;
  return correct.size() - prefix.size() - suffix.size();
}

// The pairing the exercise relies on: the gap is the three characters from the
// first full stop, and the correct word is the gapped one with exactly one
// letter in their place.
void CheckPair(const ListFile& gappedFile, const ListFile& correctFile, int k,
               const drill::Word& gapped, const drill::Word& correct,
               std::vector<Finding>& findings) {
  const std::size_t dot = gapped.find('.');
  if (dot == drill::Word::npos) {
    findings.push_back({gappedFile.name, k, Kind::NoFullStop,
                        Quoted(gapped) + ": нет пропуска — в строке нет точки"});
    return;
  }
  if (gapped.compare(dot, 3, "...") != 0) {
    const bool later = gapped.find("...", dot) != drill::Word::npos;
    findings.push_back({gappedFile.name, k, Kind::GapNotDots,
                        Quoted(gapped) +
                            (later ? ": точка перед пропуском" : ": пропуск не из трёх точек") +
                            "; программа заменяет три знака с первой точки, здесь это " +
                            Quoted(gapped.substr(dot, 3))});
    return;
  }
  const std::string pairName = gappedFile.name + " и " + correctFile.name;
  const std::string both = Quoted(gapped) + " и " + Quoted(correct);
  const std::size_t letters = GapFill(gapped, correct);
  if (letters == 1) {
    CheckWord(correct, static_cast<int>(dot), pairName, k, findings);
    return;
  }
  const char* reason = nullptr;
  if (GapFill(TrimEnd(gapped), TrimEnd(correct)) == 1) {
    reason = "различаются пробелами в конце строки";
  } else if (GapFill(TrimStart(gapped), TrimStart(correct)) == 1) {
    reason = "различаются пробелами в начале строки";
  } else if (letters == kNoFit) {
    reason = "различаются не только в пропуске";
  }
  if (reason != nullptr) {
    findings.push_back({pairName, k, Kind::DiffersOutsideGap,
                        both + " " + reason + ": это слово нельзя ответить верно"});
    return;
  }
  const std::string filled = letters == 0
                                 ? "нет ни одной буквы"
                                 : CountOf(static_cast<long>(letters), "знак", "знака", "знаков") +
                                       ", " + Quoted(correct.substr(dot, letters));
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
  if (correct.read && correct.count < 10) {
    findings.push_back({correct.name, 0, Kind::TooFewWords,
                        "в файле " + CountOf(correct.count, "слово", "слова", "слов") +
                            ", а для упражнения нужно не меньше 10"});
  }
  if (!gapped.read || !correct.read) return result;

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
  // Text in UTF-8 never matches what the learner types; comparing it line by
  // line would only repeat that on every line.
  if (gapped.utf8 || correct.utf8) return result;
  // Past a joined line the pairs are shifted; comparing them would only
  // repeat that.
  int compared = result.pairCount;
  for (const ListFile* file : {&gapped, &correct}) {
    if (file->firstJoined != 0) compared = std::min(compared, file->firstJoined - 1);
  }
  for (int k = 1; k <= compared; ++k) {
    if (k == 1 && (gapped.bom || correct.bom)) continue;  // the mark explains it
    const auto slot = static_cast<std::size_t>(k);
    CheckPair(gapped, correct, k, result.lists.GappedWords[slot], result.lists.CorrectWords[slot],
              findings);
  }
  return result;
}

}  // namespace lists
