// Reads the committed application icon byte by byte: the resource compiler
// embeds it as it is, so its layout is what Windows will see.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef ZHISHI_ART_DIR
#error "ZHISHI_ART_DIR must name the art/ folder"
#endif

namespace {

constexpr int kSide = 40;
constexpr std::size_t kDirSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoSize = 40;
constexpr std::size_t kPaletteSize = 16 * 4;

const std::vector<std::uint8_t>& IconBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(std::string(ZHISHI_ART_DIR) + "/zhishi.ico", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

std::uint32_t Le(std::size_t at, int width) {
  const auto& b = IconBytes();
  if (at + width > b.size()) {
    ADD_FAILURE() << "read past the end at " << at;
    return 0;
  }
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

std::int32_t Le32Signed(std::size_t at) {
  return static_cast<std::int32_t>(Le(at, 4));
}

// Where the one image starts, as the directory entry says.
std::size_t ImageAt() {
  return Le(kDirSize + 12, 4);
}

// Rows are stored bottom-up, XOR bitmap first (4 bits a pixel), then the
// AND mask (1 bit a pixel); each row is padded to 4 bytes.
constexpr std::size_t kXorStride = (kSide * 4 + 31) / 32 * 4;
constexpr std::size_t kAndStride = (kSide + 31) / 32 * 4;

bool Transparent(int x, int y) {
  std::size_t mask = ImageAt() + kInfoSize + kPaletteSize + kXorStride * kSide;
  std::size_t at = mask + (kSide - 1 - y) * kAndStride + x / 8;
  return (Le(at, 1) >> (7 - x % 8)) & 1;
}

int ColourIndex(int x, int y) {
  std::size_t bits = ImageAt() + kInfoSize + kPaletteSize;
  std::size_t at = bits + (kSide - 1 - y) * kXorStride + x / 2;
  return x % 2 ? Le(at, 1) & 0x0F : Le(at, 1) >> 4;
}

std::uint32_t PaletteRgb(int index) {
  return Le(ImageAt() + kInfoSize + index * 4, 4) & 0xFFFFFF;
}

// Header, 16-entry palette and both bitmaps, nothing more.
constexpr std::size_t kImageSize = kInfoSize + kPaletteSize + (kXorStride + kAndStride) * kSide;

bool WholeImagePresent() {
  return IconBytes().size() == ImageAt() + kImageSize;
}

TEST(Icon, DirectoryHoldsOneIconImage) {
  ASSERT_GE(IconBytes().size(), kDirSize + kEntrySize) << "missing or truncated";
  EXPECT_EQ(Le(0, 2), 0u) << "reserved";
  EXPECT_EQ(Le(2, 2), 1u) << "resource type: 1 is an icon";
  EXPECT_EQ(Le(4, 2), 1u) << "image count";
}

TEST(Icon, EntryDescribes40x40In16Colours) {
  ASSERT_GE(IconBytes().size(), kDirSize + kEntrySize);
  EXPECT_EQ(Le(kDirSize + 0, 1), 40u) << "width";
  EXPECT_EQ(Le(kDirSize + 1, 1), 40u) << "height";
  EXPECT_EQ(Le(kDirSize + 2, 1), 16u) << "colour count";
  EXPECT_EQ(Le(kDirSize + 4, 2), 1u) << "planes";
  EXPECT_EQ(Le(kDirSize + 6, 2), 4u) << "bits per pixel";
  EXPECT_EQ(ImageAt() + Le(kDirSize + 8, 4), IconBytes().size())
      << "the image runs to the end of the file";
}

TEST(Icon, ImageIsA4BitBitmapWithMask) {
  std::size_t at = ImageAt();
  ASSERT_GE(IconBytes().size(), at + kInfoSize);
  EXPECT_EQ(Le(at, 4), kInfoSize) << "a BITMAPINFOHEADER, not an embedded PNG";
  EXPECT_EQ(Le32Signed(at + 4), kSide);
  EXPECT_EQ(Le32Signed(at + 8), 2 * kSide) << "XOR bitmap and AND mask, stacked";
  EXPECT_EQ(Le(at + 12, 2), 1u) << "planes";
  EXPECT_EQ(Le(at + 14, 2), 4u) << "bits per pixel";
  EXPECT_EQ(Le(at + 16, 4), 0u) << "uncompressed";
  EXPECT_TRUE(WholeImagePresent()) << IconBytes().size() << " bytes";
}

struct MaskCase {
  const char* where;
  int x, y;
  bool transparent;
};

TEST(Icon, MaskClearsTheCornersAndKeepsTheMiddle) {
  ASSERT_TRUE(WholeImagePresent());
  const MaskCase cases[] = {
      {"top left", 0, 0, true},
      {"top right", kSide - 1, 0, true},
      {"bottom left", 0, kSide - 1, true},
      {"bottom right", kSide - 1, kSide - 1, true},
      {"centre", kSide / 2, kSide / 2, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Transparent(c.x, c.y), c.transparent) << c.where;
}

// A transparent pixel whose XOR colour is not black would invert the
// desktop behind it instead of showing it.
TEST(Icon, TransparentPixelsAreBlackInTheColourBitmap) {
  ASSERT_TRUE(WholeImagePresent());
  int transparent = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (Transparent(x, y)) {
        ++transparent;
        EXPECT_EQ(PaletteRgb(ColourIndex(x, y)), 0u) << "at " << x << "," << y;
      }
  EXPECT_GT(transparent, 0);
}

}  // namespace
