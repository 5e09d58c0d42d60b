#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Putting a file in place whole: the one way the tool writes over a file, so
// that a failure at any step leaves either the old file or the new one, never
// half of one, and never loses the only copy of either.
namespace lists {

// The file steps a replace takes: those of files.h, unless a test makes some
// of them fail or slow. writeNewFile flushes the bytes to the disk when told
// to; rename sets busy when another program holds the file for a moment and
// a second try may do.
struct FileOps {
  std::function<bool(const std::string& path, std::string_view bytes, bool flush,
                     std::string& error)>
      writeNewFile;
  std::function<bool(const std::string&, const std::string&, std::string&, bool& busy)> rename;
  std::function<bool(const std::string&)> remove;
  static FileOps System();
};

struct ReplaceOptions {
  // The new bytes go to the disk before they take the old file's place. Not
  // worth the time for a file that can be made again at any moment.
  bool flush = true;
  // The old file stays aside, under ReplaceResult::aside, for the caller to
  // PutBack or Remove once the rest of its work is done.
  bool keepOld = false;
  // When the new file cannot take its place, its temporary copy stays (for
  // words whose window is about to go, it may be the only copy left).
  bool keepTemporary = false;
  // A file held by another program is waited for, kBusyRetryMs at most. Not
  // for a write the next change makes again: typing never waits. An old file
  // moved aside is always waited for on its way back.
  bool waitWhileHeld = true;
};

struct ReplaceResult {
  bool ok = false;
  std::string error;      // why not, in Russian, when !ok
  std::string aside;      // the old file's name now: with keepOld, or when it could not go back
  std::string temporary;  // the new bytes' file left behind, with keepTemporary
  // The file at path was held by another program (a running one, say) for
  // longer than a passing hold.
  bool held = false;
};

// How long a rename refused as busy is tried again.
constexpr int kBusyRetryMs = 1000;

// A short name in path's folder for a file of the replace, ending in suffix:
// the file's own name cut to eight characters, a tilde and a number, so that
// it adds little to a path the Save dialog accepted.
std::string SideName(const std::string& path, const std::string& suffix);

// Windows programs of ours are a few megabytes; this only keeps a wrong file
// from being read whole.
constexpr std::size_t kMaxCopySize = 64 * 1024 * 1024;

// Writes bytes to a side file, then renames it over path. An old file that is
// there either stays as it was or is put back, and the new one keeps its
// attributes (Windows) or permissions (POSIX).
ReplaceResult PutFileInPlace(const std::string& path, std::string_view bytes,
                             const ReplaceOptions& options = {},
                             const FileOps& ops = FileOps::System());
// The same with the bytes of another file of up to limit bytes: a program
// copied beside lists, say. A file at to that holds the same bytes already is
// left as it is.
ReplaceResult CopyOver(const std::string& from, const std::string& to,
                       const FileOps& ops = FileOps::System(), std::size_t limit = kMaxCopySize);
// Renames a file kept aside back to path, over whatever is there now.
bool PutBack(const std::string& aside, const std::string& path, std::string& error,
             const FileOps& ops = FileOps::System());

}  // namespace lists
