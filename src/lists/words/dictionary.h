#pragma once

#include <string_view>

namespace lists {

// The built-in Russian dictionary (from hunspell-ru). It holds the word forms
// in which ж, ш, ч or щ stands before a vowel, with ё written as е: the forms
// a gap in this drill can touch. Words are Windows-1251 bytes.

// Whether the dictionary can tell anything about word: it has ж, ш, ч or щ
// before a vowel, in either case.
bool DictionaryCovers(std::string_view word);

// Whether word is a form in the dictionary exactly as written, ё read as е.
bool InDictionary(std::string_view word);

}  // namespace lists
