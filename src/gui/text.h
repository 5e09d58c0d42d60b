#pragma once

#include <string>
#include <string_view>

namespace gui {

// UTF-8 <-> UTF-16 at the window boundary: the program's own texts are UTF-8.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace gui
