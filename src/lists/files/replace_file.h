#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "lists/files/files.h"

// Putting a file in place whole: the one way the tool writes over a file, so
// that at every instant, however the program ends, the old file or the new
// one is there under the file's name, whole, and never half of either.
namespace lists {

// The file steps the tool takes: those of files.h, unless a test makes some
// of them fail, slow, or stop as a kill would. writeNewFile flushes the
// bytes to the disk when told to; rename replaces a file at its target in one
// step and sets busy when another program holds the file for a moment and a
// second try may do.
struct FileOps {
  std::function<bool(const std::string& path, std::string_view bytes, bool flush,
                     files::FileError& error)>
      writeNewFile;
  std::function<bool(const std::string&, const std::string&, files::FileError&, bool& busy)> rename;
  std::function<bool(const std::string&)> remove;
  static FileOps System();
};

struct ReplaceOptions {
  // The new bytes go to the disk before they take the old file's place, so
  // that a power cut leaves one of them whole. Not needed where nothing is
  // replaced, or for a file that can be made again at any moment.
  bool flush = true;
  // A file held by another program is waited for, kBusyRetryMs at most. Not
  // for a write the next change makes again: typing never waits.
  bool waitWhileHeld = true;
};

struct ReplaceResult {
  bool ok = false;
  files::FileError error;  // why not, when !ok
  // The file at path was held by another program (a running one, say) for
  // longer than a passing hold.
  bool held = false;
};

// How long a rename refused as busy is tried again.
constexpr int kBusyRetryMs = 1000;

// Renames from over to in one step. Scanners, indexers and sync clients open a
// new file for a moment without letting it be renamed: a rename refused as busy
// is tried again for retryMs; held says whether the last refusal was so.
bool RenameRetrying(const FileOps& ops, const std::string& from, const std::string& to,
                    files::FileError& error, bool* held = nullptr, int retryMs = kBusyRetryMs);

// A short name in path's folder for a file of the replace, ending in suffix:
// the file's own name cut to eight bytes of UTF-8, a tilde and a number, so that
// it adds little to a path the Save dialog accepted.
std::string SideName(const std::string& path, const std::string& suffix);
// Whether name (without a folder) is a side name SideName gives path.
bool IsSideNameOf(const std::string& name, const std::string& path, const std::string& suffix);

// Windows programs of ours are a few megabytes; this only keeps a wrong file
// from being read whole.
constexpr std::size_t kMaxCopySize = 64 * 1024 * 1024;

// Writes bytes to a side file, gives it the old file's attributes (Windows)
// or permissions (POSIX), then renames it over path in one step: the old file
// stays as it was until the new one has its name. A failure leaves the old
// file and no side file.
ReplaceResult PutFileInPlace(const std::string& path, std::string_view bytes,
                             const ReplaceOptions& options = {},
                             const FileOps& ops = FileOps::System());
// The same with the bytes of another file of up to limit bytes: a program
// copied beside lists, say. A file at to that holds the same bytes already is
// left as it is.
ReplaceResult CopyOver(const std::string& from, const std::string& to,
                       const FileOps& ops = FileOps::System(), std::size_t limit = kMaxCopySize);
// The side files of path that a replace killed on its way left: never the
// only copy of anything, for the old file keeps its name until the new one
// takes it. Gone by the next replace of path, or by this.
void RemoveLeftovers(const std::string& path, const FileOps& ops = FileOps::System());
// The same for every file of folder, also those a kill left before the file
// had a name of its own: every name a side name has there.
void RemoveLeftoversIn(const std::string& folder, const FileOps& ops = FileOps::System());

}  // namespace lists
