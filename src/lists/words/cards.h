#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/words/finding.h"
#include "lists/files/replace_file.h"
#include "lists/words/make_lists.h"

// Cards to print, «Вставь пропущенную букву»: the words of a list in the
// drill's gapped form with a blank to write the letter into, as an RTF
// document that every word processor a school has opens, edits and prints.
namespace lists {

constexpr int kMaxVariants = 4;
constexpr const char* kCardTitle = "Вставь пропущенную букву";

struct CardOptions {
  std::string title = kCardTitle;  // UTF-8
  int variants = 1;                // 1..kMaxVariants
  std::uint32_t seed = 0;          // for the order of the variants after the first
};

// What of a made list goes on the cards: the words without errors, in list
// order, at most drill::MaxWords of them, and the findings of the word lines
// to tell the teacher why the others are missing. Warnings leave no word out.
struct CardWords {
  std::vector<MadeWord> words;
  std::vector<Finding> findings;
  int leftOut = 0;  // word lines of the list that are not on the cards
};
CardWords ChooseCardWords(const MadeLists& made);
// What written cards hold, for the window and the command line alike:
// "10 слов, 2 варианта; не вошло 1 слово с ошибками".
std::string CardsSummary(const CardWords& cards, int variants);

// The order of the words on each variant, as indices into the words: the
// first variant keeps the list's order, each other one is shuffled so that,
// wherever the words allow, no word has the same number on two variants. The
// same seed gives the same orders on every system.
std::vector<std::vector<std::size_t>> VariantOrders(std::size_t words, int variants,
                                                    std::uint32_t seed);

// The document: A4 portrait, each variant on pages of its own (the title, a
// line for the pupil's name and class, the numbered words in columns), then
// the answers with the inserted letter in bold.
std::string CardsDocument(const std::vector<MadeWord>& words, const CardOptions& options);

// Text (UTF-8) as RTF text: "{", "}" and "\" escaped and every character
// outside printable ASCII as a Unicode escape with its Windows-1251 byte, or
// "?", for readers that know no Unicode; control characters become spaces.
// Whatever the text holds, it adds no control word or group to a document.
std::string RtfText(std::string_view utf8);

// Where "cards" puts the document by default: beside the words file, under
// its name with ".rtf" in place of its extension.
std::string DefaultCardsPath(const std::string& wordsPath);

// Puts the document at path as PutFileInPlace does, so that a failure or a
// kill leaves what was there before or the new document. An existing file is
// replaced only with force. Findings name path.
std::vector<Finding> WriteCardsFile(const std::string& path, std::string_view document, bool force,
                                    const FileOps& ops = FileOps::System());

}  // namespace lists
