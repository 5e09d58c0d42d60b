#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 at the Win32 API boundary; Windows builds only.
namespace rtl {

// Ill-formed UTF-8 becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
// False, leaving wide empty, when utf8 is not well-formed: for names that must
// reach the system exactly as given.
bool Utf8ToWideExact(std::string_view utf8, std::wstring& wide);
// A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

}  // namespace rtl
