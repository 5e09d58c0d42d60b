// Decodes the committed rule picture the way the program will, through the
// Windows Imaging Component, and checks the colour facts that show its
// layout: red banner above, white ground below, red line at the bottom.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/picture.h"
#include "support/windows.h"

#ifndef ZHISHI_ART_DIR
#error "ZHISHI_ART_DIR must name the art/ folder"
#endif

namespace {

constexpr int kWidth = 674;
constexpr int kHeight = 274;
constexpr int kHalf = kHeight / 2;

struct Bgra {
  std::uint8_t b, g, r, a;
};

Bgra At(const testing_support::Picture& p, int x, int y) {
  DWORD px = p.At(static_cast<UINT>(x), static_cast<UINT>(y));
  return {static_cast<std::uint8_t>(px), static_cast<std::uint8_t>(px >> 8),
          static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 24)};
}

// Decoded once, for both tests; each fails on its own if that failed.
struct Decoded {
  testing::AssertionResult ok = testing::AssertionFailure();
  testing_support::Picture picture;
};

const Decoded& RulePicture() {
  static const Decoded decoded = [] {
    Decoded d;
    // The build passes the source tree's path.
    std::ifstream in(testing_support::HostPath(ZHISHI_ART_DIR "/rule.png"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty())
      d.ok = testing::AssertionFailure() << "cannot read the picture file";
    else
      d.ok = testing_support::DecodePicture(bytes.data(), bytes.size(), d.picture);
    return d;
  }();
  return decoded;
}

// Colour classes wide enough for anti-aliasing, narrow enough not to overlap.
bool Red(const Bgra& p) {
  return p.r >= 180 && p.g <= 90 && p.b <= 90;
}
bool White(const Bgra& p) {
  return p.r >= 240 && p.g >= 240 && p.b >= 240;
}
bool Yellow(const Bgra& p) {
  return p.r >= 200 && p.g >= 180 && p.b <= 120;
}

TEST(RulePicture, Is674x274AndOpaque) {
  ASSERT_TRUE(RulePicture().ok);
  const testing_support::Picture& p = RulePicture().picture;
  ASSERT_EQ(p.width, UINT{kWidth});
  ASSERT_EQ(p.height, UINT{kHeight});
  for (DWORD px : p.pixels) ASSERT_EQ(px >> 24, 255u);
}

struct AreaCase {
  const char* what;
  int left, top, width, height;
  bool (*colour)(const Bgra&);
  double atLeast;  // share of the area's pixels in that colour
};

TEST(RulePicture, AreasHaveTheirColours) {
  ASSERT_TRUE(RulePicture().ok);
  const testing_support::Picture& p = RulePicture().picture;
  ASSERT_EQ(p.width, UINT{kWidth});
  ASSERT_EQ(p.height, UINT{kHeight});
  const AreaCase cases[] = {
      {"upper half is mostly the red field", 0, 0, kWidth, kHalf, Red, 0.5},
      {"upper half carries the yellow heading", 0, 0, kWidth, kHalf, Yellow, 0.08},
      {"lower half is mostly white", 0, kHalf, kWidth, kHalf, White, 0.5},
      {"bottom row is the red line", 0, kHeight - 1, kWidth, 1, Red, 1.0},
      {"the line is thin: white just above it", 0, kHeight - 10, kWidth, 4, White, 0.95},
  };
  for (const auto& c : cases) {
    int hits = 0;
    for (int y = c.top; y < c.top + c.height; ++y)
      for (int x = c.left; x < c.left + c.width; ++x) hits += c.colour(At(p, x, y));
    EXPECT_GE(hits, c.atLeast * c.width * c.height)
        << c.what << ": " << hits << " of " << c.width * c.height;
  }
}

// A picture that cannot be decoded fails the one test that asked, with the step that failed.
TEST(PictureDecoding, ABrokenFileIsAFailureNotACrash) {
  const std::string cases[] = {"", "not a picture at all", std::string("\x89PNG\r\n\x1a\n", 8)};
  for (const std::string& bytes : cases) {
    testing_support::Picture p;
    testing::AssertionResult result = testing_support::DecodePicture(bytes.data(), bytes.size(), p);
    EXPECT_FALSE(result) << bytes.size() << " bytes";
    EXPECT_TRUE(p.pixels.empty());
    EXPECT_NE(std::string(result.message()), "") << bytes.size() << " bytes";
  }
}

}  // namespace
