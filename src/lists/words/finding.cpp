/*
 * Builds the Russian texts for what a check of the word lists finds. The functions in say word one
 * message each from the details the caller passes; they do not judge the lists themselves. The
 * functions above them sort finished findings into errors and warnings, count them, and set them
 * out as lines, rows and summaries. IsWarning is the one place where that split is made, so
 * counts, filters and prefixes agree with each other. The functions hold no state, and text goes
 * in and out as UTF-8.
 */
#include "lists/words/finding.h"

#include <algorithm>
#include <cstdio>

#include "drill/list_rules.h"
#include "lists/words/file_errors.h"
#include "lists/words/text.h"

namespace lists {

// Lists the warnings by name, so a kind that is not here counts as an error. A new FindingKind
// meant as a warning must be added, or it will raise the error count and pass through ErrorsOnly.
bool IsWarning(FindingKind kind) {
  return kind == FindingKind::DuplicateWord || kind == FindingKind::GappedListLonger ||
         kind == FindingKind::GapShownOddly || kind == FindingKind::NotInDictionary ||
         kind == FindingKind::AmbiguousGap || kind == FindingKind::CapitalInGap ||
         kind == FindingKind::CommaInLine || kind == FindingKind::FullStopAfterWord;
}

int CountProblems(const std::vector<Finding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return !IsWarning(f.kind); }));
}

// Taken by subtraction, so errors and warnings always add up to the whole list: 5 findings with 3
// problems leave 2 warnings.
int CountWarnings(const std::vector<Finding>& findings) {
  return static_cast<int>(findings.size()) - CountProblems(findings);
}

// Copies the errors in their original order; the list passed in stays as it was.
std::vector<Finding> ErrorsOnly(const std::vector<Finding>& findings) {
  std::vector<Finding> errors;
  for (const Finding& finding : findings)
    if (!IsWarning(finding.kind)) errors.push_back(finding);
  return errors;
}

// Gives at most shown findings, one to a line, then one line that counts the rest: with 12
// findings and shown at 10, ten lines and a count of 2. tail follows that count directly, so it
// must bring its own space or punctuation.
std::string FindingLines(const std::vector<Finding>& findings, std::size_t shown,
                         const std::string& tail) {
  std::string text;
  for (std::size_t i = 0; i < findings.size() && i < shown; ++i)
    text += FormatFinding(findings[i]) + "\n";
  if (findings.size() > shown) {
    const long rest = static_cast<long>(findings.size() - shown);
    text += "…и ещё " + CountOf(rest, "сообщение", "сообщения", "сообщений") + tail + "\n";
  }
  return text;
}

// Leaves text unchanged when there are no warnings, so callers can pass any count without a test
// of their own.
std::string WithWarnings(std::string text, int warnings) {
  if (warnings > 0)
    text += ", " + CountOf(warnings, "предупреждение", "предупреждения", "предупреждений");
  return text;
}

std::string FormatFinding(const Finding& finding) {
  std::string line = finding.file;
  // A line of 0 marks a finding about the file as a whole, and then no line number is printed.
  if (finding.line > 0) line += ", строка " + std::to_string(finding.line);
  line += ": ";
  line += IsWarning(finding.kind) ? "предупреждение: " : "ошибка: ";
  return line + finding.text;
}

// The number of words shows only when there are no errors; otherwise the number of errors takes
// its place. Warnings are added in both cases.
std::string SheetSummary(int words, int errors, int warnings) {
  return WithWarnings(errors == 0 ? CountOf(words, "слово", "слова", "слов") + ", ошибок нет"
                                  : CountOf(errors, "ошибка", "ошибки", "ошибок"),
                      warnings);
}

// Leaves out the file and line that FormatFinding gives, so it suits a place where the row itself
// shows which word is meant. The prefix is capitalised because it opens the text.
std::string SheetRowText(const Finding& finding) {
  return (IsWarning(finding.kind) ? "Предупреждение: " : "Ошибка: ") + finding.text;
}

std::string CheckSummary(int pairs, int problems, int warnings) {
  // The verb has to agree with the number as the noun does: «Проверена» goes with 1 pair,
  // «Проверено» with 5.
  std::string text = drill::PluralForm(pairs, "Проверена ", "Проверено ", "Проверено ") +
                     CountOf(pairs, "пара", "пары", "пар") + " слов: ";
  text += problems == 0 ? "ошибок нет" : CountOf(problems, "ошибка", "ошибки", "ошибок");
  return WithWarnings(std::move(text), warnings);
}

namespace say {

namespace {

std::string Quoted(std::string_view text) {
  return "«" + std::string(text) + "»";
}

std::string QuotedList(const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "" : ", ") + Quoted(word);
  return list;
}

// At least four hex digits, more when needed: a tab gives U+0009, and 0x1F600 gives U+1F600. Even
// eight digits, with the prefix and the closing zero, take 11 of the 16 bytes.
std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Advice shared by the encoding messages. It begins in lower case because they put it after a
// semicolon.
constexpr const char* kSaveAsAnsi =
    "сделайте файлы заново командой make из списка слов или сохраните этот файл в Блокноте "
    "через «Сохранить как» с кодировкой ANSI";

}  // namespace

std::string BadMark() {
  return "неверная пометка: в квадратных скобках должна стоять одна буква, например маш[и]на";
}

std::string BadByte(const char* encoding) {
  return std::string("в строке есть байт, который не читается в кодировке ") + encoding +
         ", а в ней записан весь остальной файл; наберите это слово заново или сохраните "
         "список ещё раз в " +
         encoding;
}

std::string ControlCharacter(char32_t c) {
  return "управляющий знак " + CodePoint(c) + " в слове";
}

// Gives the code as well as the character, since a foreign character can look just like a Russian
// letter or not show at all.
std::string NotInWindows1251(char32_t c) {
  std::string shown;
  AppendUtf8(shown, c);
  return "знака «" + shown + "» (" + CodePoint(c) +
         ") нет в кодировке Windows-1251, в которой программа читает слова";
}

// vowelAfterSibilant chooses the advice: when true, the user is told to mark the letter in
// brackets; when false, the word has nothing to practise and can be dropped. The caller must work
// out which holds, as the word is not examined here.
std::string NoGapLetter(std::string_view word, bool vowelAfterSibilant) {
  if (vowelAfterSibilant) {
    return Quoted(word) +
           ": нет буквы для пропуска (и, а или у после ж, ш, ч, щ); отметьте букву скобками, "
           "например маш[и]на";
  }
  return Quoted(word) +
         ": нет буквы для пропуска (и, а или у после ж, ш, ч, щ): в этом слове нечего "
         "упражнять, его можно убрать из списка";
}

std::string FullStopBeforeGap(std::string_view word) {
  return Quoted(word) + ": точка перед пропуском, а программа считает пропуском первую точку";
}

std::string WordPastTheLimit() {
  // Names the first word over the limit, hence the one added to MaxWords.
  return "это " + std::to_string(drill::MaxWords + 1) +
         "-е слово, а в списке может быть не больше " + std::to_string(drill::MaxWords) + " слов";
}

std::string DuplicateWord(std::string_view word, int firstLine) {
  return "слово " + Quoted(word) + " уже есть в строке " + std::to_string(firstLine);
}

std::string ReadsAsAnotherEncoding() {
  return "в кодировке Windows-1251 эти слова похожи на текст в UTF-8 или UTF-16, и проверка "
         "примет файлы за такой текст; уберите необычные сочетания знаков";
}

// position is printed as an ordinal, so it must count characters from 1, not bytes or offsets from
// 0.
std::string LatinLetter(std::string_view word, std::size_t position, std::string_view letter) {
  return Quoted(word) + ": " + std::to_string(position) + "-й знак — латинская буква " +
         Quoted(letter) + ", ученик не наберёт её на русской раскладке; напечатайте её по-русски";
}

std::string TooFewWords(int count, bool inFile) {
  return std::string(inFile ? "в файле " : "в списке ") + CountOf(count, "слово", "слова", "слов") +
         ", а для упражнения нужно не меньше " + std::to_string(drill::MinWords);
}

std::string CannotRead(const files::FileError& reason) {
  return "не удалось прочитать файл: " + FileErrorText(reason);
}

std::string FileExists() {
  return "файл уже есть; чтобы заменить его, добавьте --force";
}

// folder tells what the user chose, a folder for the lists or a file name, and so which of the two
// can be changed to avoid the clash.
std::string OverInput(std::string_view input, bool folder) {
  return "это тот же файл, что и список слов " + Quoted(input) +
         ": он был бы записан поверх списка, и слова пропали бы; " +
         (folder ? "сделайте списки в другой папке или переименуйте список"
                 : "укажите другое имя файла");
}

std::string OverOwnFile(std::string_view name) {
  return "это файл " + Quoted(name) +
         ", который программа пишет сама (список тренажёра или копия несохранённых слов), и "
         "слова в нём не сохранились бы; укажите другое имя файла";
}

std::string CardsTargetIsFolder() {
  return "это папка; укажите имя файла для карточек";
}

// Pass oldKept only when an earlier file existed and is still whole, because the message then
// promises that to the user.
std::string CannotWriteCards(const files::FileError& reason, bool oldKept) {
  return "не удалось записать файл: " + FileErrorText(reason) +
         (oldKept ? "; прежний файл остался как был" : "");
}

// Replacing two files can stop halfway, so the message must tell what is on the disk now and how
// to get back to a matching pair. in1 gives the state of in1.txt, savedName the name its earlier
// copy was kept under, and in2Existed whether an old in2.txt is still there.
std::string CannotWrite(const files::FileError& reason, In1Left in1, std::string_view savedName,
                        bool in2Existed) {
  std::string text = "не удалось записать файл: " + FileErrorText(reason) + "; ";
  const std::string in2 = in2Existed ? "in2.txt остался прежним" : "in2.txt нет";
  const std::string saved = Quoted(savedName);
  switch (in1) {
    case In1Left::AsItWas:
      return text + "файлы in1.txt и in2.txt остались как были";
    case In1Left::New:
      // No saved name means there is no earlier in1.txt to bring back, so the advice is to delete
      // the new one or make the lists again.
      if (savedName.empty()) {
        return text + "новый in1.txt уже на месте, а " + in2 +
               ": такие списки не подходят друг к другу — удалите in1.txt или сделайте списки "
               "снова";
      }
      return text + "новый in1.txt уже на месте, а " + in2 +
             "; прежний in1.txt остался только под именем " + saved +
             " в той же папке — удалите новый in1.txt и переименуйте " + saved +
             " обратно в in1.txt";
    // Leaves the switch for the return below, which names the saved copy without a test: this
    // state needs a savedName that is not empty.
    case In1Left::Gone:
      break;
  }
  return text + "файла in1.txt сейчас нет: прежний in1.txt остался только под именем " + saved +
         " в той же папке — переименуйте его обратно в in1.txt; " + in2;
}

std::string Utf16File() {
  // The conversion to std::string is needed: kSaveAsAnsi is a plain pointer, and two pointers
  // cannot be joined with +.
  return std::string(
             "файл в кодировке UTF-16 («Юникод»), а тренажёр читает только Windows-1251 (ANSI) "
             "и не поймёт в нём ни слова; ") +
         kSaveAsAnsi;
}

std::string ByteOrderMark() {
  return std::string(
             "файл начинается с метки BOM: он сохранён в UTF-8, а тренажёр читает только "
             "Windows-1251 (ANSI); ") +
         kSaveAsAnsi;
}

std::string Utf8File() {
  return std::string(
             "текст в кодировке UTF-8, а тренажёр читает только Windows-1251 (ANSI): русские "
             "буквы не совпадут с тем, что вводит ученик; ") +
         kSaveAsAnsi;
}

// lines is the number of lines run together into one word, not the number in the file.
std::string JoinedLines(int lines) {
  return "строки разделены одним знаком CR, без LF: программа читает " +
         CountOf(lines, "строку", "строки", "строк") +
         " как одно слово, и номера строк дальше не совпадают; сохраните файл с концами строк "
         "Windows (CR LF)";
}

std::string CtrlZ() {
  return "знак Ctrl-Z (конец текста): программа не читает ничего после него, а дальше в файле "
         "ещё есть текст";
}

std::string TooManyLines(int lines) {
  return "в файле " + CountOf(lines, "строка", "строки", "строк") +
         ": программа берёт только первые " + std::to_string(drill::MaxWords);
}

std::string GappedListShorter(int gappedCount, int correctCount) {
  return "в in1.txt " + CountOf(gappedCount, "строка", "строки", "строк") + ", а в in2.txt " +
         std::to_string(correctCount) + ": словам in2.txt после строки " +
         std::to_string(gappedCount) + " нет пары, программа покажет их пустыми";
}

// The reverse case: with 12 lines against 10, those of in1.txt after the 10th go unused. It is a
// warning, since each word of in2.txt still has its pair.
std::string GappedListLonger(int gappedCount, int correctCount) {
  return "в in1.txt " + CountOf(gappedCount, "строка", "строки", "строк") + ", а в in2.txt " +
         std::to_string(correctCount) + ": строки in1.txt после " + std::to_string(correctCount) +
         "-й не используются";
}

std::string NoFullStop(std::string_view gapped) {
  return Quoted(gapped) + ": нет пропуска — в строке нет точки";
}

std::string GapShownOddly(std::string_view gapped, std::string_view shown) {
  return Quoted(gapped) + ": пропуск на экране выглядит как " + Quoted(shown) +
         ", а не «...»; ответ засчитается верно";
}

// shown is the three characters from the first full stop on, the part the drill will replace. For
// маш..на that is «..н», which lets the user see a letter being swallowed.
std::string GapNotDots(std::string_view gapped, bool fullStopBefore, std::string_view shown) {
  return Quoted(gapped) +
         (fullStopBefore ? ": точка перед пропуском" : ": пропуск не из трёх точек") +
         "; программа заменяет три знака с первой точки, здесь это " + Quoted(shown);
}

std::string DiffersOutsideGap(std::string_view gapped, std::string_view correct,
                              Difference difference) {
  // Blanks get wording of their own because the two quoted words would look the same on the
  // screen. Any other Difference falls to the last text.
  const char* how = difference == Difference::TrailingBlanks ? "пробелами в конце строки"
                    : difference == Difference::LeadingBlanks ? "пробелами в начале строки"
                                                              : "не только в пропуске";
  return Quoted(gapped) + " и " + Quoted(correct) + " различаются " + how +
         ": это слово нельзя ответить верно";
}

std::string GapNotOneLetter(std::string_view gapped, std::string_view correct,
                            std::string_view answer) {
  // answer is UTF-8; a list word's characters are one byte each in Windows-1251.
  long characters = 0;
  // Counts the bytes that do not have the form 10xxxxxx, which is one for each UTF-8 character.
  // For ши, bytes D1 88 D0 B8, only D1 and D0 count, giving 2; the size would give 4.
  for (char c : answer) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const std::string filled =
      answer.empty() ? "нет ни одной буквы"
                     : CountOf(characters, "знак", "знака", "знаков") + ", " + Quoted(answer);
  return Quoted(gapped) + " и " + Quoted(correct) + ": на месте пропуска " + filled +
         ", а ученик вписывает одну букву";
}

// answer goes in without quotes, unlike in GapNotOneLetter, so any quotes it needs must come with
// it.
std::string AnswerNotALetter(std::string_view gapped, std::string_view correct,
                             std::string_view answer) {
  return Quoted(gapped) + " и " + Quoted(correct) + ": на месте пропуска " + std::string(answer) +
         ", а не буква; ученик вписывает в пропуск ровно одну букву";
}

std::string UnassignedByte(unsigned char byte) {
  char buffer[8];
  // The byte has no character to show, so its number stands for it; 0xFF and the closing zero take
  // 5 of the 8 bytes.
  std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(byte));
  return std::string("байт ") + buffer +
         " в слове не означает никакого знака в кодировке Windows-1251; наберите слово заново";
}

// others are the further words that fit the gap, and letter is the one answer the drill takes.
// others must not be empty, or nothing would follow the dash; its size also sets the verb to
// singular or plural.
std::string AmbiguousGap(std::string_view gapped, const std::vector<std::string>& others,
                         std::string_view letter) {
  return Quoted(gapped) + (others.size() == 1 ? " — подходит и " : " — подходят и ") +
         QuotedList(others) + "; тренажёр примет только букву " + Quoted(letter);
}

std::string MistypedGap(std::string_view gapped, std::string_view word,
                        const std::vector<std::string>& others) {
  return Quoted(gapped) + ": слова " + Quoted(word) + " нет в словаре, а " + QuotedList(others) +
         (others.size() == 1 ? " есть — вероятно, имелось в виду " + Quoted(others[0])
                             : " есть — вероятно, имелось в виду одно из них") +
         "; исправьте букву в пропуске";
}

// The parameters do not follow the order of the sentence: rule, the right spelling, is printed
// before written, and fixed comes last. As they share one type, swapped arguments would compile
// and give the opposite advice.
std::string RuleBroken(std::string_view word, std::string_view fixed, std::string_view consonant,
                       std::string_view written, std::string_view rule) {
  return Quoted(word) + ": после " + Quoted(consonant) + " пишется " + Quoted(rule) + ", а не " +
         Quoted(written) + " — вероятно, имелось в виду " + Quoted(fixed) + "; исправьте слово";
}

std::string NotInDictionary(std::string_view word) {
  return "слова " + Quoted(word) +
         " нет в словаре: проверьте, нет ли в нём опечатки (имя или редкое слово можно "
         "оставить)";
}

// The drill tells capitals from small letters, so the right letter in lower case would be marked
// wrong; the message shows both forms to make that plain.
std::string CapitalInGap(std::string_view gapped, std::string_view capital,
                         std::string_view lower) {
  return Quoted(gapped) + ": в пропуск нужно вписать заглавную букву " + Quoted(capital) +
         " — строчную " + Quoted(lower) + " тренажёр засчитает как ошибку";
}

std::string CommaInLine(std::string_view gapped) {
  return Quoted(gapped) +
         ": в строке запятая — тренажёр покажет всю строку как одно слово; каждое слово "
         "пишите на отдельной строке";
}

// A full stop right after the gap merges with its three dots into four, so that case is described
// by how it looks; elsewhere the stop simply shows after the word.
std::string FullStopAfterWord(std::string_view gapped, bool rightAfterGap) {
  return Quoted(gapped) +
         (rightAfterGap ? ": после пропуска стоит точка, и на экране пропуск выглядит как «....»"
                        : ": после слова стоит точка, и ученик увидит её на экране") +
         "; уберите её";
}

// width and boxWidth must be in the same unit. tight is for a word that just fits at this scale
// but would not at another; it changes the wording, while the measure and the advice stay the
// same.
std::string TooWide(std::string_view gapped, int width, int boxWidth, bool tight) {
  const std::string measure =
      CountOf(width, "точка", "точки", "точек") + " при ширине поля " + std::to_string(boxWidth);
  return Quoted(gapped) + " не помещается в окне тренажёра: " +
         (tight
              ? "шириной " + measure + " оно помещается впритык, а на экране с другим масштабом нет"
              : "слово шириной " + measure) +
         "; края слова не будут видны — возьмите слово покороче";
}

}  // namespace say

}  // namespace lists
