#include "lists/words/dictionary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drill/list_rules.h"
#include "lists/words/dictionary_data.h"
#include "rtl/codepage.h"

namespace lists {

namespace {

namespace data = dictionary_data;

constexpr unsigned char kYo = 0xB8, kCapitalYo = 0xA8, kIe = 0xE5, kCapitalIe = 0xC5;

// Codes of up to kPeekBits bits are read through a table: for each value of
// the next kPeekBits bits, the symbol and the length of its code (0 when the
// code is longer).
constexpr int kPeekBits = 10;

struct CodeTable {
  std::uint16_t symbol[1 << kPeekBits];
  std::uint8_t length[1 << kPeekBits];
};

CodeTable MakeTable(const data::Code& code) {
  CodeTable table{};
  int value = 0, index = 0;
  for (int length = 1; length <= kPeekBits; ++length) {
    for (int i = 0; i < code.count[length]; ++i, ++value, ++index) {
      const int first = value << (kPeekBits - length);
      for (int j = 0; j < 1 << (kPeekBits - length); ++j) {
        table.symbol[first + j] = code.symbols[index];
        table.length[first + j] = static_cast<std::uint8_t>(length);
      }
    }
    value <<= 1;
  }
  return table;
}

class BitReader {
 public:
  explicit BitReader(std::uint32_t bit) : bit_(bit) {}

  unsigned Decode(const data::Code& code, const CodeTable& table) {
    const unsigned char* at = data::kStream + (bit_ >> 3);
    const unsigned window = static_cast<unsigned>(at[0]) << 16 | at[1] << 8 | at[2];
    const unsigned peek = (window >> (14 - (bit_ & 7))) & ((1u << kPeekBits) - 1);
    if (table.length[peek] != 0) {
      bit_ += table.length[peek];
      return table.symbol[peek];
    }
    // Canonical decoding: at each length, the codes of that length follow
    // the last code of the length before.
    int code_value = 0, first = 0, index = 0;
    for (int length = 1; length <= data::kMaxBits; ++length) {
      code_value |= NextBit();
      const int count = code.count[length];
      if (code_value - first < count) return code.symbols[index + code_value - first];
      index += count;
      first = (first + count) << 1;
      code_value <<= 1;
    }
    return 0;  // not reached: the stream is ours
  }

 private:
  int NextBit() {
    const int b = (data::kStream[bit_ >> 3] >> (7 - (bit_ & 7))) & 1;
    ++bit_;
    return b;
  }

  std::uint32_t bit_;
};

// Applies the next word's step to word.
void NextWord(BitReader& reader, std::string& word) {
  static const CodeTable shapeTable = MakeTable(data::kShape);
  static const CodeTable firstTable = MakeTable(data::kFirst);
  static const CodeTable restTable = MakeTable(data::kRest);
  const unsigned shape = reader.Decode(data::kShape, shapeTable);
  const unsigned drop = shape >> 8, add = shape & 0xFF;
  word.resize(word.size() - drop);
  word.push_back(static_cast<char>(reader.Decode(data::kFirst, firstTable)));
  for (unsigned i = 1; i < add; ++i)
    word.push_back(static_cast<char>(reader.Decode(data::kRest, restTable)));
}

// The first word of each block, read once.
const std::vector<std::string>& FirstWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> firsts(data::kBlockCount);
    for (std::uint32_t block = 0; block < data::kBlockCount; ++block) {
      BitReader reader(data::kBlockStart[block]);
      NextWord(reader, firsts[block]);
    }
    return firsts;
  }();
  return words;
}

}  // namespace

bool DictionaryCovers(std::string_view word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (drill::IsHushingConsonant(rtl::Cp1251Lower(word[i - 1])) &&
        drill::IsVowel(rtl::Cp1251Lower(word[i])))
      return true;
  }
  return false;
}

bool InDictionary(std::string_view written) {
  std::string word(written);
  for (char& c : word) {
    if (static_cast<unsigned char>(c) == kYo) c = static_cast<char>(kIe);
    if (static_cast<unsigned char>(c) == kCapitalYo) c = static_cast<char>(kCapitalIe);
  }
  if (word.empty()) return false;
  // The last block whose first word is not after word.
  const std::vector<std::string>& firsts = FirstWords();
  const auto after = std::upper_bound(firsts.begin(), firsts.end(), word);
  if (after == firsts.begin()) return false;
  const auto low = static_cast<std::uint32_t>(after - firsts.begin() - 1);
  BitReader reader(data::kBlockStart[low]);
  const std::uint32_t end = std::min(data::kWordCount - low * data::kBlockSize, data::kBlockSize);
  std::string current;
  for (std::uint32_t i = 0; i < end; ++i) {
    NextWord(reader, current);
    if (current >= word) return current == word;
  }
  return false;
}

}  // namespace lists
