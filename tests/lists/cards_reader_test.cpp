// The cards as other programs read them: LibreOffice Writer lays the
// documents out and prints them to PDF (one start for all of them: it is
// slow), poppler's pdfinfo and pdftotext read the pages back, and unrtf reads
// the RTF on its own. None of our code reads the documents here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/words/cards.h"
#include "lists/files/files.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"

namespace {

namespace fs = std::filesystem;

// What a command printed; empty when it could not run.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

const char* const kHostileTitle =
    "{\\field{\\*\\fldinst DDEAUTO c:\\\\windows\\\\system32\\\\cmd.exe \"/k calc\"}}"
    "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt жми}}"
    "{\\object\\objemb{\\*\\objdata 01050000}}";

struct Doc {
  const char* name;
  int words;
  int variants;
  int pages;  // as laid out: 72 words to a card page, answers in four columns
  std::vector<lists::MadeWord> made{};
  lists::CardOptions options{};
  std::vector<std::string> pageText{};  // pdftotext, one page each
  std::string pdfInfo{};
  std::string unrtf{};  // its HTML, the one output in which it keeps Cyrillic
};

std::vector<Doc> docs{
    {"w10", 10, 1, 2},    {"w100", 100, 1, 3},  // two card pages; 25 rows of answers
    {"w200", 200, 1, 5},                        // three card pages; 50 rows of answers on two pages
    {"v4", 40, 4, 6},  // a page each; three variants' answers on one page, the fourth on the next
    {"hostile", 4, 2, 3},  // a page each variant, one of answers
};

// Sound words: the sample list's 129, and its first again for more.
std::vector<lists::MadeWord> SoundWords(int count) {
  std::string bytes;
  lists::files::FileError error;
  EXPECT_TRUE(lists::files::ReadInput(ZHISHI_SOURCE_DIR "/data/words.txt", bytes, error));
  const lists::CardWords sample = lists::ChooseCardWords(lists::MakeLists(bytes, "words.txt"));
  EXPECT_EQ(sample.leftOut, 0);
  std::vector<lists::MadeWord> words;
  for (int i = 0; i < count; ++i) words.push_back(sample.words[i % sample.words.size()]);
  return words;
}

const char* const kControl =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
    "\\pard {\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt a}} "
    "{\\field{\\*\\fldinst DDEAUTO c:\\\\windows\\\\system32\\\\cmd.exe \"/k calc\"}"
    "{\\fldrslt b}} {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par\n}\n";

// The names of the elements in a flat OpenDocument's body.
std::set<std::string> BodyElements(const std::string& xml) {
  std::set<std::string> names;
  const std::size_t body = xml.find("<office:body>");
  if (body == std::string::npos) return names;
  static const std::regex element(R"(<([a-z]+:[a-z-]+))");
  for (std::sregex_iterator i(xml.begin() + static_cast<std::ptrdiff_t>(body), xml.end(), element),
       end;
       i != end; ++i)
    names.insert((*i)[1]);
  return names;
}

std::map<std::string, std::set<std::string>> bodyElements;

class Readers : public testing::Environment {
 public:
  void SetUp() override {
    scratch_.emplace(false);
    const fs::path& dir = scratch_->Path();
    std::string inputs;
    for (Doc& doc : docs) {
      doc.options.variants = doc.variants;
      doc.options.seed = 20261215;
      if (std::string(doc.name) == "hostile") {
        doc.options.title = kHostileTitle;
        // Markup that make takes for words: Cyrillic, braces and backslashes.
        const lists::CardWords cards = lists::ChooseCardWords(lists::MakeLists(
            lists_testing::Lines({"жираф{\\}", "}}}чудак\\\\{{", "\\'шуба\\", "чаща\\}",
                                  "{\\field{\\*\\fldinst DDEAUTO cmd}}"}),
            "hostile.txt"));
        doc.made = cards.words;
      } else {
        doc.made = SoundWords(doc.words);
      }
      ASSERT_EQ(static_cast<int>(doc.made.size()), doc.words) << doc.name;
      const fs::path rtf = dir / (std::string(doc.name) + ".rtf");
      ASSERT_TRUE(
          lists::WriteCardsFile(rtf.string(), lists::CardsDocument(doc.made, doc.options), false)
              .empty());
      inputs += " " + Quoted(rtf);
    }
    // A profile of its own, so that a LibreOffice the user has open, or
    // another test's, is not disturbed.
    auto soffice = [&](const std::string& format, const std::string& files) {
      Output("soffice --headless --norestore -env:UserInstallation=file://" + dir.string() +
             "/profile --convert-to " + format + " --outdir " + Quoted(dir) + files);
    };
    soffice("pdf", inputs);
    // LibreOffice's own flat XML shows what it made of the hostile document,
    // and of one with a link and fields, which shows that it would tell.
    testing_support::WriteFile(dir / "control.rtf", kControl);
    soffice("fodt", " " + Quoted(dir / "hostile.rtf") + " " + Quoted(dir / "control.rtf"));
    for (const char* name : {"hostile", "control"})
      bodyElements[name] =
          BodyElements(lists_testing::ReadBytes(dir / (std::string(name) + ".fodt")));
    for (Doc& doc : docs) {
      const fs::path base = dir / doc.name;
      const fs::path pdf = base.string() + ".pdf";
      doc.pdfInfo = Output("pdfinfo " + Quoted(pdf));
      const std::string text = Output("pdftotext -layout -enc UTF-8 " + Quoted(pdf) + " -");
      for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\f', start), text.size());
        doc.pageText.push_back(text.substr(start, end - start));
        start = end + 1;
      }
      doc.unrtf = Output("unrtf --html " + Quoted(base.string() + ".rtf"));
    }
  }
  void TearDown() override { scratch_.reset(); }

 private:
  std::optional<testing_support::ScratchDir> scratch_;
};

const auto* const kReaders = testing::AddGlobalTestEnvironment(new Readers);

std::string Utf8(const std::string& cp1251) {
  return lists::Cp1251ToUtf8(cp1251);
}

// A word on the card: the drill's gapped form with a blank for its gap.
std::string OnCard(const lists::MadeWord& w) {
  const std::size_t gap = w.gapped.find("...");
  return Utf8(w.gapped.substr(0, gap)) + "___" + Utf8(w.gapped.substr(gap + 3));
}

// "12. ж___раф" entries of a text, by number; the text's words split at
// white space, as pdftotext and unrtf give a table's cells.
std::map<int, std::string> Entries(const std::string& text) {
  std::map<int, std::string> entries;
  static const std::regex entry(R"((^|\s)(\d+)\. (\S+))");
  for (std::sregex_iterator i(text.begin(), text.end(), entry), end; i != end; ++i)
    entries[std::stoi((*i)[2])] = (*i)[3];
  return entries;
}

const Doc& Find(const char* name) {
  for (const Doc& doc : docs)
    if (std::string(doc.name) == name) return doc;
  throw std::logic_error(name);
}

TEST(CardsReadBack, EveryDocumentHasItsPagesOnA4) {
  for (const Doc& doc : docs) {
    EXPECT_NE(doc.pdfInfo.find("Page size:       595.3"), std::string::npos)
        << doc.name << ": LibreOffice converted nothing? " << doc.pdfInfo;
    EXPECT_NE(doc.pdfInfo.find("(A4)"), std::string::npos) << doc.pdfInfo;
    // More pages than laid out would mean a page that overflowed.
    EXPECT_NE(doc.pdfInfo.find("Pages:           " + std::to_string(doc.pages) + "\n"),
              std::string::npos)
        << doc.name << "\n"
        << doc.pdfInfo;
    EXPECT_EQ(doc.pageText.size(), static_cast<std::size_t>(doc.pages)) << doc.name;
  }
}

TEST(CardsReadBack, EachVariantHasEveryWordInItsOrderOnPagesOfItsOwn) {
  for (const char* name : {"w10", "w100", "w200", "v4"}) {
    const Doc& doc = Find(name);
    const auto orders = lists::VariantOrders(doc.made.size(), doc.variants, doc.options.seed);
    const int perVariant = (doc.words + 71) / 72;
    for (int v = 0; v < doc.variants; ++v) {
      std::map<int, std::string> seen;
      for (int p = 0; p < perVariant; ++p) {
        const std::size_t page = static_cast<std::size_t>(v * perVariant + p);
        ASSERT_LT(page, doc.pageText.size()) << name;
        const std::string& text = doc.pageText[page];
        EXPECT_NE(text.find("Вставь пропущенную букву"), std::string::npos) << name << " " << page;
        EXPECT_NE(text.find("Фамилия и имя:"), std::string::npos) << name << " " << page;
        if (doc.variants > 1) {
          EXPECT_NE(text.find("Вариант " + std::to_string(v + 1)), std::string::npos) << text;
        }
        for (const auto& [number, word] : Entries(text)) {
          EXPECT_TRUE(seen.emplace(number, word).second) << name << ": " << number << " twice";
        }
      }
      ASSERT_EQ(seen.size(), doc.made.size()) << name << ", variant " << v + 1;
      for (std::size_t i = 0; i < doc.made.size(); ++i) {
        EXPECT_EQ(seen[static_cast<int>(i) + 1], OnCard(doc.made[orders[v][i]]))
            << name << ", variant " << v + 1 << ", number " << i + 1;
      }
    }
  }
}

TEST(CardsReadBack, TheLastPagesHoldEachVariantsAnswersInItsOrder) {
  for (const char* name : {"w10", "w200", "v4"}) {
    const Doc& doc = Find(name);
    const auto orders = lists::VariantOrders(doc.made.size(), doc.variants, doc.options.seed);
    const std::size_t first = static_cast<std::size_t>(doc.variants * ((doc.words + 71) / 72));
    ASSERT_LT(first, doc.pageText.size());
    const std::string& top = doc.pageText[first];
    EXPECT_EQ(top.substr(top.find_first_not_of(" \n"), 13), "Ответы\n") << top;
    // The answers of the pages in reading order, split at "Вариант N".
    std::string answers;
    for (std::size_t p = first; p < doc.pageText.size(); ++p) answers += doc.pageText[p] + "\n";
    std::vector<std::string> blocks{answers};
    if (doc.variants > 1) {
      blocks.clear();
      for (int v = 1; v <= doc.variants; ++v) {
        const std::string heading = "Вариант " + std::to_string(v) + "\n";
        const std::size_t at = answers.find(heading);
        ASSERT_NE(at, std::string::npos) << answers;
        const std::size_t next = answers.find("Вариант " + std::to_string(v + 1) + "\n");
        blocks.push_back(answers.substr(at, next == std::string::npos ? next : next - at));
      }
    }
    for (int v = 0; v < doc.variants; ++v) {
      const std::map<int, std::string> seen = Entries(blocks[static_cast<std::size_t>(v)]);
      ASSERT_EQ(seen.size(), doc.made.size()) << name << ", variant " << v + 1;
      for (std::size_t i = 0; i < doc.made.size(); ++i) {
        EXPECT_EQ(seen.at(static_cast<int>(i) + 1), Utf8(doc.made[orders[v][i]].correct))
            << name << ", variant " << v + 1 << ", number " << i + 1;
      }
    }
  }
}

// unrtf's HTML with its character references decoded, and without its tags
// but those of bold type.
std::string Decoded(const std::string& tagged) {
  static const std::regex tag(R"(<(?!/?b>)[^>]*>)");
  const std::string html = std::regex_replace(tagged, tag, "");
  std::string out;
  static const std::regex reference(R"(&#(\d+);)");
  std::size_t last = 0;
  for (std::sregex_iterator i(html.begin(), html.end(), reference), end; i != end; ++i) {
    out += html.substr(last, static_cast<std::size_t>(i->position()) - last);
    lists::AppendUtf8(out, static_cast<char32_t>(std::stoul((*i)[1])));
    last = static_cast<std::size_t>(i->position() + i->length());
  }
  return out + html.substr(last);
}

TEST(CardsReadBack, UnrtfReadsTheWordsAndTheAnswerLettersInBold) {
  const Doc& doc = Find("w10");
  const std::string html = Decoded(doc.unrtf);
  ASSERT_NE(html.find("Вставь пропущенную букву"), std::string::npos) << doc.unrtf;
  for (std::size_t i = 0; i < doc.made.size(); ++i) {
    const lists::MadeWord& w = doc.made[i];
    const std::string number = std::to_string(i + 1) + ". ";
    EXPECT_NE(html.find(number + OnCard(w)), std::string::npos) << OnCard(w);
    const std::size_t gap = w.gapped.find("...");
    const std::string letter = Utf8(w.correct.substr(gap, 1));
    const std::string answer = number + Utf8(w.gapped.substr(0, gap)) + "<b>" + letter + "</b>" +
                               Utf8(w.gapped.substr(gap + 3));
    EXPECT_NE(html.find(answer), std::string::npos) << answer;
  }
}

TEST(CardsReadBack, HostileTextIsPrintedAsTextAndMakesNoFieldLinkOrObject) {
  const Doc& doc = Find("hostile");
  ASSERT_FALSE(doc.pageText.empty());
  // pdftotext keeps the title's characters, though it may break the line.
  std::string flat;
  for (char c : doc.pageText[0])
    if (c != '\n' && c != ' ') flat.push_back(c);
  std::string title;
  for (const char* c = kHostileTitle; *c; ++c)
    if (*c != ' ') title.push_back(*c);
  EXPECT_NE(flat.find(title), std::string::npos) << doc.pageText[0];
  for (const char* word : {"ж___раф{\\}", "}}}ч___дак\\\\{{", "\\'ш___ба\\", "ч___ща\\}"})
    EXPECT_NE(doc.pageText[0].find(word), std::string::npos) << word;
  // As LibreOffice holds the document: paragraphs, spans and tables, and no
  // link, field, frame or object, which the control document does have.
  const std::set<std::string> plain{"office:body",
                                    "office:text",
                                    "text:p",
                                    "text:span",
                                    "text:s",
                                    "text:tab",
                                    "text:line-break",
                                    "text:soft-page-break",
                                    "text:sequence-decls",
                                    "text:sequence-decl",
                                    "table:table",
                                    "table:table-column",
                                    "table:table-row",
                                    "table:table-cell"};
  ASSERT_TRUE(bodyElements["hostile"].count("table:table-cell")) << "no flat XML of the cards";
  for (const std::string& name : bodyElements["hostile"]) EXPECT_TRUE(plain.count(name)) << name;
  const std::set<std::string>& control = bodyElements["control"];
  EXPECT_TRUE(control.count("text:a"));
  EXPECT_TRUE(control.count("field:fieldmark-start"));
  EXPECT_TRUE(control.count("text:page-number"));
}

}  // namespace
