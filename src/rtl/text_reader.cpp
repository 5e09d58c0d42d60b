#include "text_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "exceptions.h"

namespace rtl {

namespace {

constexpr char kLf = 10;
constexpr char kCr = 13;
constexpr char kCtrlZ = 26;

bool IsSpecial(char c) {
  return c == kLf || c == kCr || c == kCtrlZ;
}

// Non-zero when one of the eight bytes is below 27, as LF, CR and Ctrl-Z
// are: the classic "has a byte less than n" bit trick.
std::uint64_t LowBytes(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word - kOnes * 27) & ~word & kHighBits;
}

// The first LF, CR or Ctrl-Z in [p, end). Text has few bytes below 27, so
// whole blocks without one are skipped, and only the rest is looked at.
const char* FindSpecial(const char* p, const char* end) {
  for (; end - p >= 32; p += 32) {
    if ((LowBytes(p) | LowBytes(p + 8) | LowBytes(p + 16) | LowBytes(p + 24)) == 0) continue;
    if (const char* found = std::find_if(p, p + 32, IsSpecial); found != p + 32) return found;
  }
  return std::find_if(p, end, IsSpecial);
}

}  // namespace

TextReader::TextReader(std::string_view name, std::size_t bufferSize)
    : file_(std::in_place, name), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

TextReader::TextReader(Memory source, std::size_t bufferSize)
    : memory_(source.bytes), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

void TextReader::Limit(std::uint64_t maxBytes, std::string message) {
  limit_ = maxBytes;
  limitMessage_ = std::move(message);
  const std::optional<std::uint64_t> size =
      file_ ? file_->Size() : std::optional<std::uint64_t>(memory_.size());
  if ((size && *size > maxBytes) || read_ > maxBytes) throw Exception(limitMessage_);
}

bool TextReader::Fill() {
  if (atFileEnd_) return false;
  pos_ = 0;
  end_ = 0;  // a failed read leaves nothing stale behind
  if (file_) {
    end_ = file_->Read(buffer_.data(), buffer_.size());
  } else {
    end_ = std::min(memory_.size(), buffer_.size());
    if (end_ > 0) std::memcpy(buffer_.data(), memory_.data(), end_);
    memory_.remove_prefix(end_);
  }
  if (end_ == 0) atFileEnd_ = true;
  read_ += end_;
  if (limit_ && read_ > *limit_) {
    // Nothing of the bytes past the limit is taken.
    pos_ = end_ = 0;
    atFileEnd_ = true;
    throw Exception(limitMessage_);
  }
  return end_ > 0;
}

bool TextReader::Eof() {
  if (textEnded_) return true;
  if (pos_ == end_ && !Fill()) return true;
  if (buffer_[pos_] == kCtrlZ) textEnded_ = true;
  return textEnded_;
}

template <typename Sink>
void TextReader::ConsumeLine(Sink&& sink) {
  if (textEnded_) return;
  for (;;) {
    if (pos_ == end_ && !Fill()) return;  // the last line needs no LF
    const char* begin = buffer_.data() + pos_;
    const char* filled = buffer_.data() + end_;
    const char* stop = FindSpecial(begin, filled);
    sink(begin, stop);
    pos_ += static_cast<std::size_t>(stop - begin);
    if (pos_ == end_) continue;
    const char c = buffer_[pos_++];
    if (c == kLf) return;
    if (c == kCtrlZ) {
      // An end-of-text mark inside a line ends the line and the text alike.
      textEnded_ = true;
      return;
    }
    // A CR is dropped wherever it stands and does not end the line.
  }
}

std::string TextReader::ReadLine() {
  std::string line;
  ConsumeLine([&line](const char* begin, const char* end) { line.append(begin, end); });
  return line;
}

void TextReader::SkipLine() {
  ConsumeLine([](const char*, const char*) {});
}

}  // namespace rtl
