#pragma once

#include <string>

// The Russian words of the teachers' tool for what the system reports. The
// drill keeps rtl's English texts; everything the tool shows a teacher comes
// from here.
namespace lists {

// Windows' error codes (GetLastError) that a teacher meets, by their fixed
// values, so that the table is built and tested on any system.
enum SystemError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kNotEnoughMemory = 8,
  kOutOfMemory = 14,
  kNotSameDevice = 17,
  kWriteProtect = 19,
  kNotReady = 21,
  kCrc = 23,
  kWriteFault = 29,
  kReadFault = 30,
  kGenFailure = 31,
  kSharingViolation = 32,
  kLockViolation = 33,
  kHandleDiskFull = 39,
  kBadNetPath = 53,
  kNetNameDeleted = 64,
  kBadNetName = 67,
  kFileExists = 80,
  kDiskFull = 112,
  kInvalidName = 123,
  kBadPathName = 161,
  kAlreadyExists = 183,
  kBadExeFormat = 193,
  kFileNameTooLong = 206,
  kDirectory = 267,
  kFileCorrupt = 1392,
  kDiskCorrupt = 1393,
  kNoSystemResources = 1450,
  kCantResolveFileName = 1921,
};

// What happened and what to do, e.g. "файл занят другой программой: закройте
// его там и повторите"; the caller names the file or folder. A code not in
// the table reads as UnknownSystemError.
std::string SystemErrorText(int code);
// A failure the table does not know, by the system's number for it.
std::string UnknownSystemError(int number);

// Why the drill (the program at drill, to be started in folder) did not
// start, a whole message naming the one of them that the failure concerns.
std::string DrillNotStartedText(int code, const std::string& drill, const std::string& folder);

// Why a document (at path) did not open in the program Windows has for it:
// a whole message, by ShellExecute's code (32 or below).
std::string DocumentNotOpenedText(long code, const std::string& path);

}  // namespace lists
