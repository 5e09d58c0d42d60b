#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input_file.h"

namespace rtl {

// Line-by-line text input. An LF ends a line and is not part of it; CR bytes
// are never part of a line; a Ctrl-Z at the start of the file or of a line
// ends the text, and one inside a line ends that line and the text; the last
// line needs no LF; lines have no length limit.
class TextReader {
 public:
  static constexpr std::size_t DefaultBufferSize = 64 * 1024;

  // Opens the file (see InputFile); throws EInOutError.
  explicit TextReader(std::string_view name, std::size_t bufferSize = DefaultBufferSize);

  // Bytes held in memory, read through the same buffer as a file would be:
  // for tests and tools. The bytes must outlive the reader.
  struct Memory {
    std::string_view bytes;
  };
  explicit TextReader(Memory source, std::size_t bufferSize = DefaultBufferSize);

  // No more than maxBytes of the source are ever read: a file known to be
  // larger is refused at once, and a source that goes on past them (a pipe,
  // a device) when they are passed. Either throws Exception with message.
  void Limit(std::uint64_t maxBytes, std::string message);

  // True when the text has ended: no byte left, or the next byte is a Ctrl-Z.
  bool Eof();
  // The next line without its LF and CR bytes; empty once the text has ended.
  std::string ReadLine();
  // Consumes the next line without keeping it.
  void SkipLine();

 private:
  bool Fill();  // false at the end of the file
  template <typename Sink>
  void ConsumeLine(Sink&& sink);

  std::optional<InputFile> file_;  // empty when reading from memory
  std::string_view memory_;        // what is left of the bytes in memory
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool atFileEnd_ = false;
  std::uint64_t read_ = 0;  // bytes taken from the source so far
  std::optional<std::uint64_t> limit_;
  std::string limitMessage_;
  bool textEnded_ = false;
};

}  // namespace rtl
