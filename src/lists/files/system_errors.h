#pragma once

#include <string>

// The system's failures that the teachers' tool tells apart, as codes; the
// words for them are lists/words/file_errors.h.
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

}  // namespace lists
