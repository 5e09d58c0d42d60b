#pragma once

#include <cstddef>
#include <string>

#include "lists/files/files.h"
#include "lists/files/system_errors.h"

// The Russian words of the teachers' tool for what the system reports, which
// every front end of the tool shows. The drill keeps rtl's English texts.
namespace lists {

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

// Why a file step failed, as SystemErrorText words it: the caller names the
// file or folder.
std::string FileErrorText(const files::FileError& error);
// The reasons of FileError's own codes.
std::string NotAFileText();
std::string TooLargeText(std::size_t limit = files::kMaxInputSize);

}  // namespace lists
