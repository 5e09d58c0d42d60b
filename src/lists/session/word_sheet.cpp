#include "lists/session/word_sheet.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "lists/words/decode.h"
#include "lists/words/text.h"

namespace lists {

namespace {

// A text's lines, without their ends: LF, CR LF or CR, as make splits them.
// Each end is looked for with memchr: find_first_of asks memchr of its set
// for every byte, which was most of a keystroke's review at 10,000 lines.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  const char* start = text.data();
  const char* const end = start + text.size();
  for (;;) {
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', end - start));
    const char* stop = lf ? lf : end;
    // A CR ends a line too, alone or before the LF.
    if (const auto* cr = static_cast<const char*>(std::memchr(start, '\r', stop - start))) {
      lines.emplace_back(start, cr - start);
      start = cr + 1 < end && cr[1] == '\n' ? cr + 2 : cr + 1;
      continue;
    }
    if (!lf) break;
    lines.emplace_back(start, lf - start);
    start = lf + 1;
  }
  lines.emplace_back(start, end - start);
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
  // A keystroke mostly changes one row: only the rows that differ are
  // repainted. A row taken or added moves those after it, which differ too.
  SheetChange change;
  change.all = blank != wasBlank;
  if (change.all) return change;
  const auto same = [](const SheetRow& a, const SheetRow& b) {
    return a.line == b.line && a.gapped == b.gapped && a.remark == b.remark &&
           a.severity == b.severity;
  };
  const std::size_t shared = std::min(before.rows.size(), after.rows.size());
  for (std::size_t i = 0; i < std::max(before.rows.size(), after.rows.size()); ++i) {
    if (i < shared && same(before.rows[i], after.rows[i])) continue;
    change.rows.push_back(static_cast<int>(i));
  }
  // The rows at the end that are the same, counted from the end, so that the
  // window can move their picture rather than draw them again.
  if (before.rows.size() != after.rows.size()) {
    std::size_t tail = 0;
    while (tail < shared && same(before.rows[before.rows.size() - 1 - tail],
                                 after.rows[after.rows.size() - 1 - tail]))
      ++tail;
    if (tail > 0) {
      change.movedFrom = static_cast<int>(after.rows.size() - tail);
      change.movedBy = static_cast<int>(after.rows.size()) - static_cast<int>(before.rows.size());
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

std::optional<WordSheet> LineReview::Revise(std::string_view before, std::string_view text,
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
  // Past the examined words a line only counts as a word line or not: a
  // keystroke there that leaves that so leaves the sheet as it was, whatever
  // the length of the text.
  if (lines.size() == old.size() && head >= examinedTo_ && sourceName == sourceName_) {
    std::vector<Line> judged;
    bool same = true;
    for (std::size_t i = head; same && i < lines.size() - tail; ++i) {
      const DecodedText decoded = DecodeUtf8Text(lines[i]);
      judged.push_back({true, JudgeLine(decoded.text, decoded.encoding, false)});
      same = judged.back().verdict.wordLine == lines_[i].verdict.wordLine;
    }
    if (same) {
      std::move(judged.begin(), judged.end(), lines_.begin() + static_cast<std::ptrdiff_t>(head));
      return std::nullopt;
    }
  }
  // The lines between are new; those after them move with the lines taken or
  // added, in place: a keystroke mostly changes one line and adds none.
  const auto from = lines_.begin() + static_cast<std::ptrdiff_t>(head);
  const std::size_t changedBefore = old.size() - head - tail, changed = lines.size() - head - tail;
  const std::size_t same = std::min(changedBefore, changed);
  std::fill(from, from + static_cast<std::ptrdiff_t>(same), Line{});
  if (changedBefore > changed) {
    lines_.erase(from + static_cast<std::ptrdiff_t>(same),
                 from + static_cast<std::ptrdiff_t>(changedBefore));
  } else if (changed > changedBefore) {
    lines_.insert(from + static_cast<std::ptrdiff_t>(same), changed - changedBefore, Line{});
  }
  return Sheet(lines, sourceName);
}

WordSheet LineReview::Sheet(const std::vector<std::string_view>& lines,
                            const std::string& sourceName) {
  DecodedText decoded;
  sourceName_ = sourceName;
  examinedTo_ = 0;
  return SheetOf(MakeLists(
      static_cast<int>(lines.size()),
      [&](int index, bool examine) -> const LineVerdict& {
        if (examine) examinedTo_ = static_cast<std::size_t>(index) + 1;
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
