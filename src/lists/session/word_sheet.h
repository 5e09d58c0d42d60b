#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/words/make_lists.h"

// What the teachers' window shows of a words text, worked out from the text
// alone: no window code, so that it is tested natively.
namespace lists {

enum class Severity { None, Warning, Error };

// One row of the window's table: a word line with the form the learner will
// see, and at most one finding; a line with several findings takes a row for
// each. line 0 is the list as a whole.
struct SheetRow {
  int line = 0;
  std::string gapped;  // UTF-8, "" on a finding's further rows
  std::string remark;  // UTF-8, "" when the line is sound
  Severity severity = Severity::None;
};

struct WordSheet {
  MadeLists made;
  std::vector<SheetRow> rows;  // findings of the whole list first, then by line
  int errors = 0;
  int warnings = 0;
  std::string summary;  // SheetSummary's
};

// Which rows of the sheet a change of the words changed: all of them, or
// those listed, in order (none when the list is empty).
struct SheetChange {
  bool all = false;
  std::vector<int> rows = {};
  // A row taken or added: the rows from movedFrom on are, unchanged, those
  // that stood movedBy rows higher up before, and are listed too (none moved
  // when movedBy is 0).
  int movedFrom = 0;
  int movedBy = 0;
};
// From the sheet before to the one after; blank: no words typed, when the
// sheet shows no rows at all.
SheetChange ChangedRows(const WordSheet& before, bool wasBlank, const WordSheet& after, bool blank);

// Makes the lists from the window's text, UTF-8 as it stands (no encoding is
// guessed), as "make" would from a file holding it.
WordSheet ReviewWords(std::string_view text, const std::string& sourceName);

// The same as the words change, each line decoded and judged once, when it
// changes: a keystroke costs the lines it touched and the list as a whole.
// It keeps no copy of the words; the caller hands in the text it reviewed last.
class LineReview {
 public:
  // Words with nothing known of them: every line is judged.
  WordSheet Review(std::string_view text, const std::string& sourceName);
  // Words edited from before, the text of the last review: the lines both
  // share, at their start and at their end, keep their verdicts. None when
  // the sheet is the last review's: the lines that changed lie past the
  // examined words and stay word lines or not as they were.
  std::optional<WordSheet> Revise(std::string_view before, std::string_view text,
                                  const std::string& sourceName);

 private:
  struct Line {
    bool judged = false;
    LineVerdict verdict;
  };
  WordSheet Sheet(const std::vector<std::string_view>& lines, const std::string& sourceName);
  std::vector<Line> lines_;     // one for each line of the text reviewed last
  std::size_t examinedTo_ = 0;  // past the last line judged with its word examined
  std::string sourceName_;      // the name its findings were given
};

}  // namespace lists
