#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace testing_support {

// A decoded picture: rows from the top, each pixel as 0xAARRGGBB.
struct Picture {
  UINT width = 0, height = 0;
  std::vector<DWORD> pixels;
  DWORD At(UINT x, UINT y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  COLORREF Colour(UINT x, UINT y) const {
    DWORD p = At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

// Decodes an image file held in memory through the Windows Imaging Component,
// as the program decodes its picture. On a failure the result names the step
// and its HRESULT, and the picture is left empty: ASSERT_TRUE(DecodePicture(...)).
testing::AssertionResult DecodePicture(const void* data, size_t size, Picture& out);

// The same for an RCDATA resource of this program.
testing::AssertionResult DecodeResourcePicture(const wchar_t* name, Picture& out);

}  // namespace testing_support
