#pragma once

// Reaching the running program's windows from another process.
#include <windows.h>

#include <string>

#include "form_descriptions.h"  // the controls' IDs
#include "support/windows.h"

inline const wchar_t* const MainCaption =
    L"\u041f\u0440\u0430\u0432\u043e\u043f\u0438\u0441\u0430\u043d\u0438\u0435 "
    L"\u0433\u043b\u0430\u0441\u043d\u044b\u0445 \u043f\u043e\u0441\u043b\u0435 "
    L"\u0448\u0438\u043f\u044f\u0449\u0438\u0445   ";  // Правописание гласных после шипящих
inline const wchar_t* const RuleCaption = L"\u041f\u0440\u0430\u0432\u0438\u043b\u043e";  // Правило
inline const wchar_t* const Start = L"\u041d\u0430\u0447\u0430\u0442\u044c";  // Начать
inline const wchar_t* const Check =
    L"\u041f\u0440\u043e\u0432\u0435\u0440\u0438\u0442\u044c";  // Проверить

using testing_support::CountColour;
using testing_support::FindVisible;
using testing_support::PostKey;
using testing_support::Text;
using testing_support::WaitFor;

// Types a text into a window and presses Enter there, as the keyboard would.
void TypeAndEnter(HWND edit, const std::wstring& text);
