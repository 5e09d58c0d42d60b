#include "text_reader.h"

#include <algorithm>

namespace rtl {

namespace {

constexpr char kLf = 10;
constexpr char kCr = 13;
constexpr char kCtrlZ = 26;

bool IsSpecial(char c) {
  return c == kLf || c == kCr || c == kCtrlZ;
}

}  // namespace

TextReader::TextReader(std::string_view name, std::size_t bufferSize)
    : file_(name), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

bool TextReader::Fill() {
  if (atFileEnd_) return false;
  pos_ = 0;
  end_ = 0;  // a failed read leaves nothing stale behind
  end_ = file_.Read(buffer_.data(), buffer_.size());
  if (end_ == 0) atFileEnd_ = true;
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
    const char* stop = std::find_if(begin, filled, IsSpecial);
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
