#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text once it is read: Latin letters among Cyrillic ones, UTF-8 for
// messages and files, counted nouns.
namespace lists {

// 0-based index of the first Latin letter in a text that also holds Cyrillic
// ones ("чaща" typed with a Latin a), or npos. A learner cannot type it.
std::size_t LatinAmongCyrillic(std::u32string_view text);

void AppendUtf8(std::string& out, char32_t ch);
std::string ToUtf8(std::u32string_view text);
// For showing list words, which are Windows-1251 bytes, in messages.
std::string Cp1251ToUtf8(std::string_view bytes);

// "5 ошибок": the count and its noun form (drill::PluralForm).
std::string CountOf(long count, const char* one, const char* few, const char* many);

}  // namespace lists
