#pragma once

#include <string>
#include <string_view>

namespace lists {

// Decodes UTF-8 into text. Returns false when the bytes are not well-formed
// UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate,
// a code beyond U+10FFFF); each bad byte then stands as U+FFFD.
bool DecodeUtf8(std::string_view bytes, std::u32string& text);

void AppendUtf8(std::string& out, char32_t ch);
std::string ToUtf8(std::u32string_view text);
// For showing list words, which are Windows-1251 bytes, in messages.
std::string Cp1251ToUtf8(std::string_view bytes);

// Russian noun form for a count: one ("1 ошибка"), few ("2 ошибки") or many
// ("5 ошибок", "11 ошибок").
const char* PluralForm(long count, const char* one, const char* few, const char* many);
// "5 ошибок": the count and its noun form.
std::string CountOf(long count, const char* one, const char* few, const char* many);

}  // namespace lists
