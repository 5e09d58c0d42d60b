#pragma once

// Sample words the tests share. Each is written once with its gap letter in
// brackets, as a teacher marks one; the spelled and the gapped form follow
// from that mark alone and not from the rule the tools apply, so they also
// serve as the expectation of what the tools make of the words.
#include <string>
#include <vector>

#include "rtl/codepage.h"

namespace testing_support {

// Ten sound words, none of which fits its gap with another letter: lists are
// made of them without a warning.
inline std::vector<std::wstring> TenMarkedWords() {
  return {L"ж[и]раф", L"маш[и]на", L"ч[а]йник",  L"ш[и]ло",  L"ж[и]знь",
          L"ч[у]гун", L"щ[а]вель", L"круж[и]ть", L"ч[у]дак", L"ш[у]ба"};
}

// Twelve words whose gap letter is always и, so that a driver answers them
// without reading the lists.
inline std::vector<std::wstring> TwelveMarkedWordsOfI() {
  return {L"ж[и]знь", L"маш[и]на", L"ш[и]ло",  L"ж[и]раф", L"лыж[и]",    L"ш[и]на",
          L"еж[и]",   L"уж[и]н",   L"ж[и]вот", L"ш[и]пы",  L"пруж[и]на", L"ш[и]рма"};
}

// The word as spelled: the brackets dropped.
inline std::wstring Spelled(std::wstring marked) {
  const std::size_t open = marked.find(L'[');
  marked.erase(open + 2, 1);
  marked.erase(open, 1);
  return marked;
}

// The word as the drill shows it: the marked letter becomes the gap.
inline std::wstring Gapped(std::wstring marked) {
  return marked.replace(marked.find(L'['), 3, L"...");
}

inline std::vector<std::wstring> Spelled(const std::vector<std::wstring>& marked) {
  std::vector<std::wstring> words;
  for (const std::wstring& word : marked) words.push_back(Spelled(word));
  return words;
}

inline std::vector<std::wstring> Gapped(const std::vector<std::wstring>& marked) {
  std::vector<std::wstring> words;
  for (const std::wstring& word : marked) words.push_back(Gapped(word));
  return words;
}

// A list file's bytes: Windows-1251, each word followed by CR LF.
inline std::string ListFile(const std::vector<std::wstring>& words) {
  std::string bytes;
  for (const std::wstring& word : words) bytes += rtl::WideToCp1251(word) + "\r\n";
  return bytes;
}

}  // namespace testing_support
