#pragma once

// The built-in dictionary as make_dictionary.py writes it.

#include <cstdint>

namespace lists::dictionary_data {

// A canonical Huffman code: count[n] codes are n bits long; symbols lists
// the symbols by code, shortest codes first.
struct Code {
  const std::uint16_t* count;  // [0..kMaxBits]
  const std::uint16_t* symbols;
};
constexpr int kMaxBits = 30;

extern const std::uint32_t kWordCount;
extern const std::uint32_t kBlockSize;
extern const std::uint32_t kBlockCount;
extern const std::uint32_t kBlockStart[];  // bit offset of each block in kStream
extern const unsigned char kStream[];      // bits, most significant first, and 4 zero bytes
// Each word: a kShape symbol (letters to drop from the word before << 8 |
// letters to add), then the first added letter by kFirst, the others by kRest.
extern const Code kShape, kFirst, kRest;

}  // namespace lists::dictionary_data
