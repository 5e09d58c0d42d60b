// The scoped kernel handle: closed once, by whoever holds it last.
#include "rtl/win32_handle.h"

#include <gtest/gtest.h>

namespace {

bool IsOpen(HANDLE handle) {
  DWORD flags;
  return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(KernelHandle, ClosesWhatItHoldsOnceWhereverItMoved) {
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(raw);
  {
    rtl::KernelHandle first(raw);
    EXPECT_TRUE(first);
    rtl::KernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    rtl::KernelHandle third;
    third = std::move(second);
    EXPECT_EQ(third.get(), raw);
    EXPECT_TRUE(IsOpen(raw));
  }
  EXPECT_FALSE(IsOpen(raw));
  // What a failed open returns holds nothing.
  EXPECT_FALSE(rtl::KernelHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(rtl::KernelHandle());
}

}  // namespace
