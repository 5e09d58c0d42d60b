#include "rtl/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

using testing_support::WriteFile;

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Every buffer size must give the same lines; tiny ones put every CR, LF and
// Ctrl-Z on a buffer boundary somewhere.
const std::size_t kBufferSizes[] = {1, 2, 3, 7, rtl::TextReader::DefaultBufferSize};

// "^" in a table stands for Ctrl-Z (byte 26), which is hard to read in a literal.
std::string Bytes(std::string text) {
  for (char& c : text) {
    if (c == '^') c = '\x1A';
  }
  return text;
}

Lines ReadAll(const std::string& name, std::size_t bufferSize) {
  rtl::TextReader reader(name, bufferSize);
  Lines lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  // Once ended, the text stays ended.
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.Eof());
  return lines;
}

struct LineCase {
  std::string file;  // "^" is Ctrl-Z
  Lines lines;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  if (c.file.empty()) *os << "(empty)";
  for (unsigned char b : c.file) {
    if (b == '\r') {
      *os << "CR ";
    } else if (b == '\n') {
      *os << "LF ";
    } else if (b < 0x20 || b >= 0x7F) {
      *os << "\\x" << std::hex << static_cast<int>(b) << std::dec << " ";
    } else {
      *os << b << " ";
    }
  }
}

class TextReaderLines : public testing_support::ScratchDirTest,
                        public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextReaderLines, GivesTheEntriesForEveryBufferSize) {
  WriteFile("list.txt", Bytes(GetParam().file));
  for (std::size_t size : kBufferSizes) {
    SCOPED_TRACE("buffer size " + std::to_string(size));
    EXPECT_EQ(ReadAll("list.txt", size), GetParam().lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByteExamples, TextReaderLines,
    ::testing::Values(LineCase{"", {}},                     //
                      LineCase{"^", {}},                    //
                      LineCase{"a\r\nb", {"a", "b"}},       //
                      LineCase{"a\r\nb\r\n", {"a", "b"}},   //
                      LineCase{"a\nb\n", {"a", "b"}},       //
                      LineCase{"a\r\n\r\n", {"a", ""}},     //
                      LineCase{"\r\n", {""}},               //
                      LineCase{"a\n\r", {"a", ""}},         //
                      LineCase{"ab\rcd\r\n", {"abcd"}},     //
                      LineCase{"a\rb\r", {"ab"}},           //
                      LineCase{"a\r\r\n", {"a"}},           //
                      LineCase{"a\r\n^b\r\n", {"a"}},       //
                      LineCase{"a\r\nb\r\n^", {"a", "b"}},  //
                      LineCase{"a\n\n", {"a", ""}},         // two line ends: an empty last entry
                      LineCase{"\n", {""}},                 //
                      LineCase{"\n\n\n", {"", "", ""}},     //
                      LineCase{"a\rb\rc\r", {"abc"}},       // CR alone never ends a line
                      LineCase{"ab^cd\r\nef\r\n", {"ab"}},  // Ctrl-Z inside a line ends the text
                      LineCase{"a\n\r^b\n", {"a", ""}},     // ... also after a dropped CR
                      LineCase{"a\nb^", {"a", "b"}},        //
                      LineCase{"^a\r\nb\r\n", {}},          //
                      LineCase{" a\t \r\n\tb ", {" a\t ", "\tb "}},  // blanks and tabs stay
                      LineCase{"\xEF\xBB\xBFw\r\n",
                               {"\xEF\xBB\xBFw"}},                // a byte-order mark is just bytes
                      LineCase{"a\0b\r\n\0"s, {"a\0b"s, "\0"s}},  // NUL is an ordinary byte
                      LineCase{"\xE6\xE8\xE7\xED\xFC\r\n", {"\xE6\xE8\xE7\xED\xFC"}}));

class TextReaderTest : public testing_support::ScratchDirTest {};

TEST_F(TextReaderTest, LongLinesAreReadWhole) {
  std::string line300;
  for (int i = 0; i < 300; ++i) line300.push_back(static_cast<char>('a' + i % 26));
  // Longer than the default buffer, with a CR on the buffer's last byte, and
  // every byte value but LF, CR and Ctrl-Z, so that misplaced chunks show.
  std::string huge;
  for (std::size_t i = 0; huge.size() < 70000; ++i) {
    const char c = static_cast<char>(i % 256);
    if (c != '\n' && c != '\r' && c != '\x1A') huge.push_back(c);
  }
  std::string hugeWithCr = huge;
  hugeWithCr.insert(rtl::TextReader::DefaultBufferSize - 1 - line300.size() - 2, "\r");

  WriteFile("long.txt", line300 + "\r\n" + hugeWithCr + "\r\nend");
  for (std::size_t size : {std::size_t{3}, std::size_t{4096}, rtl::TextReader::DefaultBufferSize}) {
    SCOPED_TRACE("buffer size " + std::to_string(size));
    EXPECT_EQ(ReadAll("long.txt", size), (Lines{line300, huge, "end"}));
  }
}

}  // namespace
