#include "lists/library/word_sheet.h"

#include <algorithm>
#include <map>

#include "lists/library/decode.h"
#include "lists/library/text.h"

namespace lists {

namespace {

// CR LF for every line end a teacher's editor may have written: LF, CR LF, CR.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string SheetSummary(int words, int errors, int warnings) {
  return WithWarnings(errors == 0 ? CountOf(words, "слово", "слова", "слов") + ", ошибок нет"
                                  : CountOf(errors, "ошибка", "ошибки", "ошибок"),
                      warnings);
}

WordSheet ReviewWords(std::string_view text, const std::string& sourceName) {
  WordSheet sheet;
  sheet.made = MakeLists(DecodeUtf8Text(text), sourceName);
  const MadeLists& made = sheet.made;

  std::multimap<int, const Finding*> byLine;
  for (const Finding& finding : made.findings) {
    byLine.emplace(finding.line, &finding);
    (IsWarning(finding.kind) ? sheet.warnings : sheet.errors)++;
  }
  auto addFinding = [&](int line, std::string gapped, const Finding& finding) {
    const bool warning = IsWarning(finding.kind);
    sheet.rows.push_back({line, std::move(gapped),
                          (warning ? "Предупреждение: " : "Ошибка: ") + finding.text,
                          warning ? Severity::Warning : Severity::Error});
  };
  // Rows in line order; a word line without findings is a row of its own.
  std::vector<int> lines;
  for (const MadeWord& word : made.words) lines.push_back(word.line);
  for (const auto& [line, finding] : byLine) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::map<int, const MadeWord*> wordAt;
  for (const MadeWord& word : made.words) wordAt.emplace(word.line, &word);
  for (int line : lines) {
    auto word = wordAt.find(line);
    std::string gapped = word != wordAt.end() ? Cp1251ToUtf8(word->second->gapped) : "";
    auto [first, last] = byLine.equal_range(line);
    if (first == last) {
      sheet.rows.push_back({line, std::move(gapped), "", Severity::None});
      continue;
    }
    for (auto it = first; it != last; ++it) {
      addFinding(line, it == first ? gapped : "", *it->second);
    }
  }
  sheet.summary = SheetSummary(made.wordCount, sheet.errors, sheet.warnings);
  return sheet;
}

std::string WordsFromFile(std::string_view bytes) {
  return WithCrLf(ToUtf8(WordsFileText(bytes)));
}

std::string WordsFileBytes(std::string_view text) {
  return "\xEF\xBB\xBF" + WithCrLf(text);
}

}  // namespace lists
