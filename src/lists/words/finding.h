#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lists/files/files.h"

namespace lists {

enum class FindingKind {
  // Making the lists from a source list.
  NoGapLetter,
  BadCharacter,
  FullStopBeforeGap,
  BadMark,
  DuplicateWord,  // a warning
  FileExists,
  CannotWrite,
  // Either command.
  CannotOpen,
  TooFewWords,
  TooManyWords,
  // Checking a pair of list files.
  ByteOrderMark,
  Utf8Text,
  CrLineEnds,
  CtrlZ,
  GappedListShorter,
  GappedListLonger,  // a warning
  NoFullStop,
  GapNotDots,
  DiffersOutsideGap,
  GapNotOneLetter,
  // Either command, or the one named.
  LatinLetter,    // a Latin letter in a Cyrillic word, either command
  Utf16Text,      // check: a list file in UTF-16
  BadUtf8,        // make: a line of a UTF-8 source that is not UTF-8
  GapShownOddly,  // a warning from check: answered right, but the gap is not "..."
  // What the dictionary and the word box say of a word, in either command.
  AmbiguousGap,     // a warning: the teacher may keep a word the lesson makes clear
  NotInDictionary,  // a warning
  TooWide,
  // The word as written is not in the dictionary, and another vowel in its
  // gap makes one that is: most likely a typing slip.
  MistypedGap,
  // The word breaks the rule (шыло), and the dictionary knows it spelt by the
  // rule: either command.
  RuleBroken,
  // A file to be written is the very list it is made from (another name of
  // it, as the system resolves names).
  OverInput,
  // check: what fills the gap is no letter (a digit, a mark, a blank).
  AnswerNotALetter,
  // Warnings of either command: the letter in the gap is a capital, which
  // the pupil must type as one; a comma in the line (two words on one line);
  // a full stop after the gap (a sentence's end).
  CapitalInGap,
  CommaInLine,
  FullStopAfterWord,
};

// One thing a command has to say about a file. line is 1-based; 0 when the
// finding concerns the file as a whole. text is Russian, UTF-8.
struct Finding {
  std::string file;
  int line = 0;
  FindingKind kind;
  std::string text;
};

// A warning is reported but does not make a command fail, unless it is run
// with --strict.
bool IsWarning(FindingKind kind);
int CountProblems(const std::vector<Finding>& findings);
int CountWarnings(const std::vector<Finding>& findings);
// The findings that are errors, in their order.
std::vector<Finding> ErrorsOnly(const std::vector<Finding>& findings);

// "file, строка 3: ошибка: text" for one finding ("предупреждение: " for a warning).
std::string FormatFinding(const Finding& finding);
// The findings one a line, no more than shown of them, then
// "…и ещё 5 сообщений" and tail for the rest.
std::string FindingLines(const std::vector<Finding>& findings, std::size_t shown,
                         const std::string& tail = "");
// The last line of "check": "Проверено 187 пар слов: ошибок нет".
std::string CheckSummary(int pairs, int problems, int warnings);
// text, then ", 2 предупреждения" when there are any.
std::string WithWarnings(std::string text, int warnings);
// The teachers' window's words: the sheet's last line, "168 слов, ошибок
// нет" / "3 ошибки, 2 предупреждения", and a finding as a row of the sheet
// shows it, "Ошибка: text".
std::string SheetSummary(int words, int errors, int warnings);
std::string SheetRowText(const Finding& finding);

// The text of every finding, in Russian: each is worded here and nowhere
// else. Words and names are UTF-8; a finding's file and line are not part of
// its text.
namespace say {

// A line of a words list, as make reads it.
std::string BadMark();
std::string BadByte(const char* encoding);
std::string ControlCharacter(char32_t c);
std::string NotInWindows1251(char32_t c);
// vowelAfterSibilant: another vowel follows ж, ш, ч or щ (жюри), which
// brackets may mark; else the word has nothing to practise.
std::string NoGapLetter(std::string_view word, bool vowelAfterSibilant);
std::string FullStopBeforeGap(std::string_view word);
std::string WordPastTheLimit();
std::string DuplicateWord(std::string_view word, int firstLine);
// The made lists' bytes would read as UTF-8 or UTF-16.
std::string ReadsAsAnotherEncoding();

// Either command. position is 1-based.
std::string LatinLetter(std::string_view word, std::size_t position, std::string_view letter);
// inFile: a list file that check reads, else the words list make reads.
std::string TooFewWords(int count, bool inFile);
std::string CannotRead(const files::FileError& reason);

// Putting a pair in place.
std::string FileExists();
// What a failed replace left of in1.txt: the old file as it was (or none, as
// before), the new one, or nothing, the old one then surviving under a
// temporary name only.
enum class In1Left { AsItWas, New, Gone };
// savedName: that temporary name, "" when the old in1.txt is not only there;
// in2Existed: whether an old in2.txt is there, untouched.
std::string CannotWrite(const files::FileError& reason, In1Left in1, std::string_view savedName,
                        bool in2Existed);

// A file to be written that is the list read, under whatever name: input is
// the list's name; folder: another folder is the way out (make), else
// another file name (cards, saving words).
std::string OverInput(std::string_view input, bool folder);
// Words saved over a file the tool writes itself: the drill's lists made from
// them, or their rescue copy, which goes once they are saved.
std::string OverOwnFile(std::string_view name);

// Writing the cards. oldKept: a file of that name is there as it was.
std::string CardsTargetIsFolder();
std::string CannotWriteCards(const files::FileError& reason, bool oldKept);

// A pair of list files, as check reads them.
std::string Utf16File();
std::string ByteOrderMark();
std::string Utf8File();
std::string JoinedLines(int lines);
std::string CtrlZ();
std::string TooManyLines(int lines);
std::string GappedListShorter(int gappedCount, int correctCount);
std::string GappedListLonger(int gappedCount, int correctCount);
std::string NoFullStop(std::string_view gapped);
std::string GapShownOddly(std::string_view gapped, std::string_view shown);
std::string GapNotDots(std::string_view gapped, bool fullStopBefore, std::string_view shown);
enum class Difference { TrailingBlanks, LeadingBlanks, OutsideGap };
std::string DiffersOutsideGap(std::string_view gapped, std::string_view correct,
                              Difference difference);
std::string GapNotOneLetter(std::string_view gapped, std::string_view correct,
                            std::string_view answer);
// answer is the one character (UTF-8), or its code when it shows nothing.
std::string AnswerNotALetter(std::string_view gapped, std::string_view correct,
                             std::string_view answer);
// A byte of a list word that stands for no character in Windows-1251.
std::string UnassignedByte(unsigned char byte);

// What the dictionary and the word box say of a word. letter is the one the
// drill accepts in the gap.
std::string AmbiguousGap(std::string_view gapped, const std::vector<std::string>& others,
                         std::string_view letter);
std::string MistypedGap(std::string_view gapped, std::string_view word,
                        const std::vector<std::string>& others);
std::string NotInDictionary(std::string_view word);
// consonant, written and rule are single lower-case letters.
std::string RuleBroken(std::string_view word, std::string_view fixed, std::string_view consonant,
                       std::string_view written, std::string_view rule);
// capital is the letter in the gap, lower the same in lower case.
std::string CapitalInGap(std::string_view gapped, std::string_view capital, std::string_view lower);
std::string CommaInLine(std::string_view gapped);
// rightAfterGap: the full stop follows the gap's three.
std::string FullStopAfterWord(std::string_view gapped, bool rightAfterGap);
// tight: it fits at the design size, but too closely for other densities.
std::string TooWide(std::string_view gapped, int width, int boxWidth, bool tight);

}  // namespace say

}  // namespace lists
