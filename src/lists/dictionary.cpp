#include "dictionary.h"

#include <string>

#include "dictionary_data.h"

namespace lists {

namespace {

namespace data = dictionary_data;

constexpr unsigned char kYo = 0xB8, kCapitalYo = 0xA8, kIe = 0xE5, kCapitalIe = 0xC5;

unsigned char Lower(unsigned char c) {
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
  return c == kCapitalYo ? kYo : c;
}

bool IsHushing(unsigned char c) {  // ж ш ч щ
  return c == 0xE6 || c == 0xF8 || c == 0xF7 || c == 0xF9;
}

bool IsVowel(unsigned char c) {  // а е ё и о у ы э ю я
  switch (c) {
    case 0xE0:
    case 0xE5:
    case kYo:
    case 0xE8:
    case 0xEE:
    case 0xF3:
    case 0xFB:
    case 0xFD:
    case 0xFE:
    case 0xFF:
      return true;
    default:
      return false;
  }
}

class BitReader {
 public:
  explicit BitReader(std::uint32_t bit) : bit_(bit) {}

  unsigned Decode(const data::Code& code) {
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
  const unsigned shape = reader.Decode(data::kShape);
  const unsigned drop = shape >> 8, add = shape & 0xFF;
  word.resize(word.size() - drop);
  word.push_back(static_cast<char>(reader.Decode(data::kFirst)));
  for (unsigned i = 1; i < add; ++i) word.push_back(static_cast<char>(reader.Decode(data::kRest)));
}

std::string FirstWord(std::uint32_t block) {
  BitReader reader(data::kBlockStart[block]);
  std::string word;
  NextWord(reader, word);
  return word;
}

}  // namespace

bool DictionaryCovers(std::string_view word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (IsHushing(Lower(static_cast<unsigned char>(word[i - 1]))) &&
        IsVowel(Lower(static_cast<unsigned char>(word[i]))))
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
  std::uint32_t low = 0, high = data::kBlockCount;
  while (high - low > 1) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (FirstWord(mid) <= word) {
      low = mid;
    } else {
      high = mid;
    }
  }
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
