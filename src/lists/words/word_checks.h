#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drill/word_lists.h"
#include "lists/words/finding.h"

namespace lists {

// What the dictionary and the drill's word box say of one list word: another
// vowel in the gap that makes a word too (a warning), a word the dictionary
// does not know (a warning; an error when another vowel in its gap makes a
// word it knows), a gapped word too wide for the box (an error); and, as
// warnings, a capital letter in the gap, a comma in the line, a full stop
// after the gap.
// correct is Windows-1251; gap is the byte index of the practised letter.
void CheckWord(const drill::Word& correct, int gap, const std::string& file, int line,
               std::vector<Finding>& out);

// A line may hold the very slip the drill is about: жы, шы, чя, щю and the
// like. What to say of it, when a word of the line is unknown to the
// dictionary as written and known spelt by the rule (и, а, у for ы, я, ю);
// else nothing. line is Windows-1251. CheckWord says the same of the word that
// holds the gap, as an error.
std::optional<std::string> RuleBroken(const drill::Word& line);

// Width in pixels of a label's text (Windows-1251, "&" marking the next
// character as the labels do) drawn in the word box's face at a character
// height of pixels: each character advances by its width rounded to the pixel,
// with no kerning. It is what GDI measures at the design size.
int WordBoxTextWidth(std::string_view text, int pixels);
// The same with each advance rounded up: at other sizes GDI's hinted advances
// may round up where the plain ones round down, never by a whole pixel more.
int WordBoxTextWidthBound(std::string_view text, int pixels);

}  // namespace lists
