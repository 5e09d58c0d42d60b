#pragma once

#include <exception>
#include <string>

namespace rtl {

// Base of every failure the program reports to the user. The message is UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A failed open or read. Codes 2 to 5 and 32 are Windows system error codes;
// 100, 101 and 106 are the run-time library's own.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const noexcept { return code_; }

 private:
  int code_;
};

// The fixed English text for an input/output error code.
std::string InOutErrorMessage(int code);

}  // namespace rtl
