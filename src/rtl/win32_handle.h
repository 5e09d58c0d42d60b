#pragma once

// Windows only: the one kind of Win32 handle that code below the windows holds.
#include <windows.h>

#include <utility>

namespace rtl {

// A kernel object's handle (a file, a process, a thread), closed with its
// owner, so that no path out of a function, a throw included, leaves one open.
// The functions that make one tell failure by nullptr or by
// INVALID_HANDLE_VALUE; either is held as nullptr, no handle.
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle) : handle_(Valid(handle) ? handle : nullptr) {}
  ~KernelHandle() { reset(); }
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.release()) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(HANDLE handle = nullptr) {
    if (handle_) CloseHandle(handle_);
    handle_ = Valid(handle) ? handle : nullptr;
  }
  HANDLE release() { return std::exchange(handle_, nullptr); }

 private:
  static bool Valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

  HANDLE handle_ = nullptr;
};

}  // namespace rtl
