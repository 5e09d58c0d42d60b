#pragma once

#include <windows.h>

#include <string>

namespace gui {

// What one of our windows tells a screen reader beyond what the system's own
// proxy knows of it. Names and descriptions are read from other windows'
// text when asked, so an answer never outlives what it speaks of.
struct AccessibleFacts {
  long Role = 0;                   // 0: the proxy's
  HWND NameFrom = nullptr;         // a label that names the window; null: the proxy's name
  HWND DescriptionFrom = nullptr;  // a label that tells more of it; null: the proxy's
  wchar_t AccessKey = 0;           // the letter of the label that names it; 0: the proxy's
};

// The answer to WM_GETOBJECT for a window with these facts; 0 when the
// request is for another object than its client area.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp, const AccessibleFacts& facts);

// A label's text as a screen reader reads it: its stand-in holds the caption
// as it is shown, without the marks that underline a letter.
std::wstring LabelText(HWND label);

}  // namespace gui
