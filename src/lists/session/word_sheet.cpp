#include "lists/session/word_sheet.h"

#include <algorithm>
#include <map>

#include "lists/words/decode.h"
#include "lists/words/text.h"

namespace lists {

namespace {

// A text's lines, without their ends: LF, CR LF or CR, as make splits them.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t next = 0;
  while (next <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", next), text.size());
    lines.push_back(text.substr(next, end - next));
    next = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

WordSheet SheetOf(MadeLists madeLists) {
  WordSheet sheet;
  sheet.made = std::move(madeLists);
  const MadeLists& made = sheet.made;

  std::multimap<int, const Finding*> byLine;
  for (const Finding& finding : made.findings) {
    byLine.emplace(finding.line, &finding);
    (IsWarning(finding.kind) ? sheet.warnings : sheet.errors)++;
  }
  auto addFinding = [&](int line, std::string gapped, const Finding& finding) {
    const bool warning = IsWarning(finding.kind);
    sheet.rows.push_back({line, std::move(gapped), SheetRowText(finding),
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

}  // namespace

SheetChange ChangedRows(const WordSheet& before, bool wasBlank, const WordSheet& after,
                        bool blank) {
  // A keystroke mostly changes one row: only the rows that differ are repainted.
  SheetChange change;
  change.all = blank != wasBlank || before.rows.size() != after.rows.size();
  if (change.all) return change;
  for (std::size_t i = 0; i < after.rows.size(); ++i) {
    const SheetRow& a = before.rows[i];
    const SheetRow& b = after.rows[i];
    if (a.line != b.line || a.gapped != b.gapped || a.remark != b.remark ||
        a.severity != b.severity) {
      if (change.first < 0) change.first = static_cast<int>(i);
      change.last = static_cast<int>(i);
    }
  }
  return change;
}

WordSheet ReviewWords(std::string_view text, const std::string& sourceName) {
  return SheetOf(MakeLists(DecodeUtf8Text(text), sourceName));
}

WordSheet LineReview::Review(std::string_view text, const std::string& sourceName) {
  const std::vector<std::string_view> lines = LinesOf(text);
  lines_.assign(lines.size(), Line{});
  return Sheet(lines, sourceName);
}

WordSheet LineReview::Revise(std::string_view before, std::string_view text,
                             const std::string& sourceName) {
  const std::vector<std::string_view> old = LinesOf(before);
  // Not the text reviewed last: nothing of it can be kept.
  if (old.size() != lines_.size()) return Review(text, sourceName);
  const std::vector<std::string_view> lines = LinesOf(text);
  const std::size_t shorter = std::min(old.size(), lines.size());
  std::size_t head = 0, tail = 0;
  while (head < shorter && old[head] == lines[head]) ++head;
  while (tail < shorter - head && old[old.size() - 1 - tail] == lines[lines.size() - 1 - tail])
    ++tail;
  // The lines between are new; those after them move with the lines taken or added.
  std::vector<Line> kept(lines.size());
  std::move(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(head), kept.begin());
  std::move(lines_.end() - static_cast<std::ptrdiff_t>(tail), lines_.end(),
            kept.end() - static_cast<std::ptrdiff_t>(tail));
  lines_ = std::move(kept);
  return Sheet(lines, sourceName);
}

WordSheet LineReview::Sheet(const std::vector<std::string_view>& lines,
                            const std::string& sourceName) {
  DecodedText decoded;
  return SheetOf(MakeLists(
      static_cast<int>(lines.size()),
      [&](int index, bool examine) -> const LineVerdict& {
        Line& line = lines_[static_cast<std::size_t>(index)];
        if (!line.judged || (examine && line.verdict.wordLine && !line.verdict.examined)) {
          // The window's text is UTF-8 already: nothing is guessed.
          decoded = DecodeUtf8Text(lines[static_cast<std::size_t>(index)]);
          line.verdict = JudgeLine(decoded.text, decoded.encoding, examine);
          line.judged = true;
        }
        return line.verdict;
      },
      sourceName));
}

}  // namespace lists
