#include "rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(InOutError, MessageByCode) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {0, "I/O error 0"},
      {1, "I/O error 1"},
      {6, "I/O error 6"},
      {103, "I/O error 103"},
      {1234567, "I/O error 1234567"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(rtl::InOutErrorMessage(c.code), c.message);
    try {
      throw rtl::EInOutError(c.code);
    } catch (const rtl::Exception& e) {  // caught as the common base
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(dynamic_cast<const rtl::EInOutError&>(e).ErrorCode(), c.code);
    }
  }
}

}  // namespace
