// The cards writer on any words file and any title: the document holds no
// control word but those the writer itself uses, its groups are balanced,
// and every word on the cards reads back from it as it was written, whole on
// the answers page.
//
// Input: the first byte gives the number of variants, the second the length
// of the title that follows; the rest is the words file.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "check.h"
#include "lists/words/cards.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"
#include "rtl/codepage.h"

namespace {

struct Read {
  std::set<std::string> controls;  // control words, and control symbols as "\x"
  std::u32string text;             // the characters a reader shows
};

// A reader of the document as Word reads it, enough to tell its text from its
// markup: \uN takes the place of the one fallback character after it.
Read ReadRtf(std::string_view doc) {
  Read read;
  int depth = 0;
  std::size_t i = 0;
  auto skipFallback = [&] {
    if (i < doc.size() && doc[i] == '\\' && i + 1 < doc.size() && doc[i + 1] == '\'') {
      i += 4;
    } else if (i < doc.size()) {
      ++i;
    }
  };
  while (i < doc.size()) {
    const char c = doc[i];
    if (c == '{') {
      ++depth;
      ++i;
    } else if (c == '}') {
      --depth;
      FUZZ_CHECK(depth >= 0);
      ++i;
    } else if (c == '\\') {
      FUZZ_CHECK(i + 1 < doc.size());
      const char next = doc[i + 1];
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
        std::size_t end = i + 1;
        while (end < doc.size() && ((doc[end] >= 'a' && doc[end] <= 'z'))) ++end;
        const std::string word(doc.substr(i + 1, end - i - 1));
        std::size_t numEnd = end;
        if (numEnd < doc.size() && doc[numEnd] == '-') ++numEnd;
        while (numEnd < doc.size() && doc[numEnd] >= '0' && doc[numEnd] <= '9') ++numEnd;
        const std::string number(doc.substr(end, numEnd - end));
        read.controls.insert(word);
        i = numEnd;
        if (i < doc.size() && doc[i] == ' ') ++i;
        if (word == "u") {
          const long unit = std::stol(number);
          read.text.push_back(static_cast<char32_t>(unit < 0 ? unit + 0x10000 : unit));
          skipFallback();
        } else if (word == "par" || word == "cell" || word == "row" || word == "page") {
          read.text.push_back(U'\n');
        }
      } else if (next == '\'') {
        FUZZ_CHECK(i + 3 < doc.size());
        const int byte = std::stoi(std::string(doc.substr(i + 2, 2)), nullptr, 16);
        read.controls.insert("\\'");
        read.text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(byte)));
        i += 4;
      } else {
        read.controls.insert(std::string("\\") + next);
        if (next == '\\' || next == '{' || next == '}') read.text.push_back(next);
        i += 2;
      }
    } else {
      if (c != '\r' && c != '\n') read.text.push_back(static_cast<unsigned char>(c));
      ++i;
    }
  }
  FUZZ_CHECK(depth == 0);
  return read;
}

std::u32string Unicode(std::string_view cp1251) {
  std::u32string text;
  for (const char c : cp1251) text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  lists::CardOptions options;
  options.variants = 1 + data[0] % lists::kMaxVariants;
  const std::size_t titleSize = std::min<std::size_t>(data[1], size - 2);
  options.title = std::string(input.substr(2, titleSize));
  options.seed = data[0];
  const lists::MadeLists made = lists::MakeLists(input.substr(2 + titleSize), "words.txt");
  const lists::CardWords cards = lists::ChooseCardWords(made);
  if (cards.words.empty()) return 0;
  const std::string doc = lists::CardsDocument(cards.words, options);

  // The same layout with plain words and title: every control it has is the
  // writer's own.
  std::vector<lists::MadeWord> plain = cards.words;
  for (lists::MadeWord& word : plain) {
    word.correct = rtl::WideToCp1251(L"\u0436\u0438\u0440");  // жир
    word.gapped = rtl::WideToCp1251(L"\u0436...\u0440");
    word.gap = 1;
  }
  lists::CardOptions plainOptions = options;
  plainOptions.title = "T";
  Read own = ReadRtf(lists::CardsDocument(plain, plainOptions));
  // Text that needs them may bring these escapes, and nothing else.
  own.controls.insert({"u", "\\'", "\\\\", "\\{", "\\}"});

  const Read read = ReadRtf(doc);
  for (const std::string& control : read.controls) {
    if (own.controls.count(control) == 0) std::fprintf(stderr, "control %s\n", control.c_str());
    FUZZ_CHECK(own.controls.count(control) == 1);
  }
  for (const lists::MadeWord& word : cards.words) {
    if (read.text.find(Unicode(word.correct)) == std::u32string::npos)
      std::fprintf(stderr, "word %s\n", lists::Cp1251ToUtf8(word.correct).c_str());
    FUZZ_CHECK(read.text.find(Unicode(word.correct)) != std::u32string::npos);
  }
  return 0;
}
