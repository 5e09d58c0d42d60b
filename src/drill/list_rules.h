#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a line of the word lists means, for the drill and for the teachers'
// tool alike: the tool's promise to read the lists as the drill does holds
// because both ask here.
namespace drill {

// A word as its list file holds it: Windows-1251 bytes, compared byte for byte.
using Word = std::string;

// The two list files, in the drill's current folder: line k of the first is
// word k with its gap, line k of the second the same word spelled correctly.
constexpr const char* GappedListName = "in1.txt";
constexpr const char* CorrectListName = "in2.txt";

constexpr int QuestionCount = 10;  // words in a task, all different lines
constexpr int MinWords = QuestionCount;
constexpr int MaxWords = 200;         // lines stored from each list file
constexpr std::size_t GapLength = 3;  // characters an answer replaces
// A list of 200 words takes a few kilobytes, but its lines may be of any
// length: a file past this size is no list, and is not read, so that the
// drill's memory stays bounded whatever the folder holds.
constexpr std::uint64_t MaxListBytes = std::uint64_t{64} << 20;

// The letters of the rule, lower case, in Windows-1251. A list's gap goes on
// one of the practised vowels after one of the hushing consonants (жи-ши,
// ча-ща, чу-щу); any vowel may follow them in some word, and a teacher's word
// is held to every one. Written as plain byte escapes: make_dictionary.py
// reads them from here.
constexpr std::string_view HushingConsonants = "\xE6\xF8\xF7\xF9";  // жшчщ
constexpr std::string_view PractisedVowels = "\xE8\xE0\xF3";        // иау
// The practised ones first; ё last, being е to the dictionary.
constexpr std::string_view Vowels = "\xE8\xE0\xF3\xE5\xEE\xFB\xFD\xFE\xFF\xB8";  // иауеоыэюяё

constexpr bool IsHushingConsonant(char lower) {
  return HushingConsonants.find(lower) != std::string_view::npos;
}
constexpr bool IsPractisedVowel(char lower) {
  return PractisedVowels.find(lower) != std::string_view::npos;
}
constexpr bool IsVowel(char lower) {
  return Vowels.find(lower) != std::string_view::npos;
}

// 0-based index of the gap in a gapped word: its first full stop. A word
// without one gets its own length, so an answer is appended to it.
std::size_t GapIndex(const Word& gapped);

// The answer put in place of the gap at index gap: the three characters from
// there are removed (no more than the word still has) and the answer inserted
// whole. A gap index past the end appends.
Word FillGap(Word word, std::size_t gap, const Word& answer);

// The answer that turns gapped into correct when the drill fills the gap, or
// nothing when no answer does (the two differ outside the gap).
std::optional<Word> AnswerFor(const Word& gapped, const Word& correct);

// The gapped word for a correct one whose practised letter is at index letter.
Word MakeGapped(const Word& correct, std::size_t letter);

// Russian noun form (UTF-8) for a count: one ("1 ошибка"), few ("2 ошибки")
// or many ("5 ошибок", "11 ошибок").
const char* PluralForm(long count, const char* one, const char* few, const char* many);

}  // namespace drill
