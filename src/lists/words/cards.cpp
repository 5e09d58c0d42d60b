#include "lists/words/cards.h"

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "drill/list_rules.h"
#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/files/replace_file.h"
#include "lists/words/text.h"
#include "lists/words/word_checks.h"
#include "rtl/codepage.h"

namespace lists {

namespace {

// The page in twips (1/20 point): A4 portrait, 1.5 cm margins.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 851;
constexpr int kTextWidth = kPageWidth - 2 * kMargin;
constexpr int kCellPadding = 108;  // each side of a cell's text

// A table of numbered entries: its print size in half-points, the most
// columns it may have, the least height of a row in twips.
struct Grid {
  int halfPoints;
  int maxColumns;
  int rowHeight;
};
// The pupil's words: 16 pt, a row high enough to write a letter into.
constexpr Grid kCardGrid{32, 3, 540};
// The teacher's answers: 12 pt.
constexpr Grid kAnswerGrid{24, 4, 320};

// Rows a page holds besides its header (about 1,700 twips on a card page,
// 700 on an answers page), with room to spare for readers that set lines a
// little higher: 24 x 540 + 1,700 and 42 x 320 + 700 both stay well inside
// the 15,136 twips between the margins.
constexpr int kCardRowsPerPage = 24;
constexpr int kAnswerSlotsPerPage = 42;
constexpr int kSubheadingSlots = 2;  // "Вариант 2" above a variant's answers

// The blank the pupil writes the letter into.
constexpr const char* kBlank = "___";

std::string Number(std::size_t n) {
  return std::to_string(n) + ". ";
}

// A list word split at its gap, as the drill fills it. Windows-1251.
struct Split {
  std::string before, answer, after;
};

Split SplitAtGap(const MadeWord& word) {
  const std::size_t gap = drill::GapIndex(word.gapped);
  const std::size_t end = std::min(gap + drill::GapLength, word.gapped.size());
  return {word.gapped.substr(0, gap), drill::AnswerFor(word.gapped, word.correct).value_or(""),
          word.gapped.substr(end)};
}

// Columns for entries (Windows-1251) so that the widest fits its cell: the
// advances of Times New Roman Bold bound those of the plain face.
int ColumnsFor(const std::vector<std::string>& entries, const Grid& grid) {
  const int em = grid.halfPoints * 10;  // twips
  int widest = 0;
  for (const std::string& entry : entries)
    widest = std::max(widest, WordBoxTextWidthBound(entry, em));
  int columns = grid.maxColumns;
  while (columns > 1 && widest > kTextWidth / columns - 2 * kCellPadding) --columns;
  return columns;
}

class Document {
 public:
  explicit Document(const std::string& title) {
    out_ =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n"
        "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n"
        "{\\info{\\title " +
        RtfText(title) + "}}\n\\paperw" + std::to_string(kPageWidth) + "\\paperh" +
        std::to_string(kPageHeight) + "\\margl" + std::to_string(kMargin) + "\\margr" +
        std::to_string(kMargin) + "\\margt" + std::to_string(kMargin) + "\\margb" +
        std::to_string(kMargin) + "\\widowctrl\n";
  }

  // A paragraph of text (UTF-8) with the given formatting; the first of a
  // page after the first starts a new page.
  void Paragraph(const std::string& format, int halfPoints, const std::string& text) {
    out_ += "\\pard\\plain";
    if (newPage_) out_ += "\\pagebb";
    newPage_ = false;
    out_ += format + "\\f0\\fs" + std::to_string(halfPoints) + "\\lang1049 " + RtfText(text) +
            "\\par\n";
  }

  void NewPage() { newPage_ = true; }

  // Entries (RTF text) in columns, numbered down each column.
  void Table(const std::vector<std::string>& cells, int columns, const Grid& grid,
             const std::string& cellFormat) {
    const std::size_t rows = (cells.size() + columns - 1) / columns;
    const int width = kTextWidth / columns;
    for (std::size_t row = 0; row < rows; ++row) {
      out_ += "\\trowd\\trgaph" + std::to_string(kCellPadding) + "\\trleft0\\trrh" +
              std::to_string(grid.rowHeight);
      for (int c = 1; c <= columns; ++c) out_ += "\\clvertalb\\cellx" + std::to_string(c * width);
      out_ += "\n";
      for (int c = 0; c < columns; ++c) {
        const std::size_t index = c * rows + row;
        out_ += "\\pard\\plain\\intbl" + cellFormat + "\\f0\\fs" + std::to_string(grid.halfPoints) +
                "\\lang1049 " + (index < cells.size() ? cells[index] : "") + "\\cell\n";
      }
      out_ += "\\row\n";
    }
  }

  std::string Finish() {
    // A table must be followed by a paragraph; a tiny one, so that it never
    // needs a page of its own.
    out_ += "\\pard\\plain\\fs2\\par\n}\n";
    return std::move(out_);
  }

 private:
  std::string out_;
  bool newPage_ = false;
};

std::string Cp1251Rtf(const std::string& bytes) {
  return RtfText(Cp1251ToUtf8(bytes));
}

// "Вариант 2, лист 1 из 3" above a card page, as far as it is needed.
std::string SheetLine(int variant, int variants, std::size_t page, std::size_t pages) {
  std::string line = variants > 1 ? "Вариант " + std::to_string(variant) : "";
  if (pages > 1) {
    line += line.empty() ? "Лист " : ", лист ";
    line += std::to_string(page) + " из " + std::to_string(pages);
  }
  return line;
}

// Draws below a bound with no bias and the same way on every system: the
// standard library's distributions may differ between implementations.
std::size_t Below(std::mt19937& random, std::size_t bound) {
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % bound;
  std::uint64_t r;
  do {
    r = random();
  } while (r >= limit);
  return static_cast<std::size_t>(r % bound);
}

}  // namespace

CardWords ChooseCardWords(const MadeLists& made) {
  CardWords cards;
  std::set<int> errorLines;
  // Findings of the list as a whole concern the drill's files (too few words
  // for an exercise, their encoding), not a card.
  for (const Finding& finding : made.findings) {
    if (finding.line <= 0) continue;
    cards.findings.push_back(finding);
    if (!IsWarning(finding.kind)) errorLines.insert(finding.line);
  }
  for (std::size_t i = 0; i < made.words.size() && i < static_cast<std::size_t>(drill::MaxWords);
       ++i) {
    const MadeWord& word = made.words[i];
    if (errorLines.count(word.line) == 0 && !word.gapped.empty()) cards.words.push_back(word);
  }
  cards.leftOut = made.wordCount - static_cast<int>(cards.words.size());
  return cards;
}

std::vector<std::vector<std::size_t>> VariantOrders(std::size_t words, int variants,
                                                    std::uint32_t seed) {
  std::vector<std::vector<std::size_t>> orders;
  std::vector<std::size_t> order(words);
  for (std::size_t i = 0; i < words; ++i) order[i] = i;
  orders.push_back(order);
  std::mt19937 random(seed);
  // A few hundred tries find an order that shares no number with the others
  // for any list of more than a handful of words; a shorter one gets the
  // order that shares the fewest.
  constexpr int kTries = 400;
  for (int v = 1; v < variants; ++v) {
    std::vector<std::size_t> best;
    std::size_t bestShared = std::numeric_limits<std::size_t>::max();
    for (int t = 0; t < kTries && bestShared > 0; ++t) {
      for (std::size_t i = words; i > 1; --i) std::swap(order[i - 1], order[Below(random, i)]);
      std::size_t shared = 0;
      for (const auto& other : orders)
        for (std::size_t i = 0; i < words; ++i) shared += order[i] == other[i];
      if (shared < bestShared) {
        bestShared = shared;
        best = order;
      }
    }
    orders.push_back(best);
  }
  return orders;
}

std::string CardsDocument(const std::vector<MadeWord>& words, const CardOptions& options) {
  const int variants = std::clamp(options.variants, 1, kMaxVariants);
  const auto orders = VariantOrders(words.size(), variants, options.seed);
  std::vector<Split> splits;
  for (const MadeWord& word : words) splits.push_back(SplitAtGap(word));

  // The widest entries, numbered as the last: they decide the columns.
  std::vector<std::string> cardEntries, answerEntries;
  const std::string last = Number(words.size());
  for (const Split& s : splits) {
    cardEntries.push_back(last + s.before + kBlank + s.after);
    answerEntries.push_back(last + s.before + s.answer + s.after);
  }
  const int cardColumns = ColumnsFor(cardEntries, kCardGrid);
  const int answerColumns = ColumnsFor(answerEntries, kAnswerGrid);

  Document doc(options.title);
  const std::size_t perPage = static_cast<std::size_t>(kCardRowsPerPage * cardColumns);
  const std::size_t pages = std::max<std::size_t>(1, (words.size() + perPage - 1) / perPage);
  bool first = true;
  for (int v = 0; v < variants; ++v) {
    for (std::size_t page = 0; page < pages; ++page) {
      if (!first) doc.NewPage();
      first = false;
      const std::string sheet = SheetLine(v + 1, variants, page + 1, pages);
      if (!sheet.empty()) doc.Paragraph("\\qr", 24, sheet);
      doc.Paragraph("\\qc\\sa240\\b", 40, options.title);
      doc.Paragraph("\\sa360", 28,
                    "Фамилия и имя: ______________________________   Класс: ________");
      std::vector<std::string> cells;
      for (std::size_t i = page * perPage; i < words.size() && i < (page + 1) * perPage; ++i) {
        const Split& s = splits[orders[static_cast<std::size_t>(v)][i]];
        cells.push_back(RtfText(Number(i + 1)) + Cp1251Rtf(s.before) + RtfText(kBlank) +
                        Cp1251Rtf(s.after));
      }
      doc.Table(cells, cardColumns, kCardGrid, "\\noproof");
    }
  }

  // The answers, each variant in its own order, on as many pages as they take.
  int slotsLeft = 0;
  bool continued = false;
  auto startPage = [&] {
    doc.NewPage();
    doc.Paragraph("\\qc\\sa200\\b", 32, continued ? "Ответы (продолжение)" : "Ответы");
    continued = true;
    slotsLeft = kAnswerSlotsPerPage;
  };
  for (int v = 0; v < variants; ++v) {
    const auto& order = orders[static_cast<std::size_t>(v)];
    std::size_t done = 0;
    bool variantContinued = false;
    do {
      const int heading = variants > 1 ? kSubheadingSlots : 0;
      // A variant that fits a page whole is not split over two.
      const int needed =
          heading + static_cast<int>((words.size() - done + answerColumns - 1) / answerColumns);
      if (slotsLeft < heading + 1 || (needed > slotsLeft && needed <= kAnswerSlotsPerPage))
        startPage();
      if (variants > 1) {
        doc.Paragraph(
            "\\sb240\\sa60\\keepn\\b", 26,
            "Вариант " + std::to_string(v + 1) + (variantContinued ? " (продолжение)" : ""));
      }
      slotsLeft -= heading;
      const std::size_t fit = static_cast<std::size_t>(slotsLeft * answerColumns);
      std::vector<std::string> cells;
      for (std::size_t i = done; i < words.size() && i < done + fit; ++i) {
        const Split& s = splits[order[i]];
        cells.push_back(RtfText(Number(i + 1)) + Cp1251Rtf(s.before) + "{\\b " +
                        Cp1251Rtf(s.answer) + "}" + Cp1251Rtf(s.after));
      }
      done += cells.size();
      doc.Table(cells, answerColumns, kAnswerGrid, "");
      slotsLeft -= static_cast<int>((cells.size() + answerColumns - 1) / answerColumns);
      if (done < words.size()) slotsLeft = 0;
      variantContinued = true;
    } while (done < words.size());
  }
  return doc.Finish();
}

std::string RtfText(std::string_view utf8) {
  std::u32string text;
  DecodeUtf8(utf8, text);
  std::string out;
  out.reserve(utf8.size() * 2);
  auto escape = [&out](unsigned unit, char fallback) {
    // RTF's \u takes a signed 16-bit number.
    out += "\\u" + std::to_string(unit >= 0x8000 ? static_cast<int>(unit) - 0x10000
                                                 : static_cast<int>(unit));
    if (static_cast<unsigned char>(fallback) >= 0x80) {
      static const char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(fallback);
      out += "\\'";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(fallback);
    }
  };
  for (char32_t c : text) {
    if (c == U'\\' || c == U'{' || c == U'}') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out.push_back(' ');
    } else if (c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      escape(0xD800 + (v >> 10), '?');
      escape(0xDC00 + (v & 0x3FF), '?');
    } else {
      char byte;
      // A fallback of printable ASCII would be read as that character.
      if (!rtl::UnicodeToCp1251(c, byte) || static_cast<unsigned char>(byte) < 0x80) byte = '?';
      escape(c, byte);
    }
  }
  return out;
}

std::string CardsSummary(const CardWords& cards, int variants) {
  std::string text = CountOf(static_cast<long>(cards.words.size()), "слово", "слова", "слов");
  if (variants > 1) text += ", " + CountOf(variants, "вариант", "варианта", "вариантов");
  if (cards.leftOut > 0)
    text += std::string("; ") +
            drill::PluralForm(cards.leftOut, "не вошло ", "не вошли ", "не вошло ") +
            CountOf(cards.leftOut, "слово", "слова", "слов") + " с ошибками";
  return text;
}

std::string DefaultCardsPath(const std::string& wordsPath) {
  return paths::FolderOf(wordsPath) + paths::Stem(wordsPath) + ".rtf";
}

std::vector<Finding> WriteCardsFile(const std::string& path, std::string_view document, bool force,
                                    const FileOps& ops) {
  if (files::IsDirectory(path))
    return {{path, 0, FindingKind::CannotWrite, say::CardsTargetIsFolder()}};
  const bool old = files::Exists(path);
  if (!force && old) return {{path, 0, FindingKind::FileExists, say::FileExists()}};
  // Flushed only over an old document, which may be the only copy of cards
  // the teacher edited; a new one can be made again at any time, and the
  // flush takes several times as long as making it.
  const ReplaceResult written = PutFileInPlace(path, document, {.flush = old}, ops);
  if (written.ok) return {};
  return {{path, 0, FindingKind::CannotWrite,
           say::CannotWriteCards(written.error, files::Exists(path))}};
}

}  // namespace lists
