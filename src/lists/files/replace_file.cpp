#include "lists/files/replace_file.h"

#include <chrono>
#include <random>
#include <thread>

#include "lists/files/files.h"
#include "lists/files/paths.h"

namespace lists {

namespace {

// Scanners, indexers and sync clients open a new file for a moment without
// letting it be renamed; the rename goes through once they let go.
bool RenameRetrying(const FileOps& ops, const std::string& from, const std::string& to,
                    std::string& error, bool* held = nullptr, int retryMs = kBusyRetryMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(retryMs);
  for (;;) {
    bool busy = false;
    if (ops.rename(from, to, error, busy)) return true;
    if (held) *held = busy;
    if (!busy || std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

FileOps FileOps::System() {
  return {[](const std::string& path, std::string_view bytes, bool flush, std::string& error) {
            return files::WriteNewFile(path, bytes, error, flush);
          },
          [](const std::string& from, const std::string& to, std::string& error, bool& busy) {
            return files::Rename(from, to, error, busy);
          },
          files::Remove};
}

std::string SideName(const std::string& path, const std::string& suffix) {
  std::string name = paths::Stem(path);
  // Eight UTF-8 bytes at most, never splitting a letter.
  if (name.size() > 8) {
    std::size_t cut = 8;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  static std::random_device entropy;
  return paths::FolderOf(path) + name + "~" + std::to_string(entropy() % 100000u) + suffix;
}

ReplaceResult PutFileInPlace(const std::string& path, std::string_view bytes,
                             const ReplaceOptions& options, const FileOps& ops) {
  ReplaceResult result;
  std::string temp;
  // A side name that is taken (left by an earlier failure) is passed over.
  for (int attempt = 0;; ++attempt) {
    temp = SideName(path, ".tmp");
    if (files::Exists(temp) && attempt < 5) continue;
    if (ops.writeNewFile(temp, bytes, options.flush, result.error)) break;
    return result;
  }
  const bool hadOld = files::IsRegularFile(path);
  const int retryMs = options.waitWhileHeld ? kBusyRetryMs : 0;
  auto giveUp = [&] {
    // An old file that went without its way back leaves the new bytes as
    // the only copy.
    if (options.keepTemporary || (hadOld && result.aside.empty() && !files::Exists(path))) {
      result.temporary = temp;
    } else {
      ops.remove(temp);
    }
    return result;
  };
  const std::optional<std::uint32_t> attributes =
      hadOld ? files::KeptAttributes(path) : std::nullopt;
  // Unflushed, or to be kept, the old file is moved aside first and put back
  // on failure: a rename over it would make the system flush the new one.
  std::string aside;
  if (hadOld && (options.keepOld || !options.flush)) {
    aside = SideName(path, ".old");
    if (!RenameRetrying(ops, path, aside, result.error, &result.held, retryMs)) return giveUp();
  }
  if (!RenameRetrying(ops, temp, path, result.error, &result.held, retryMs)) {
    std::string ignored;
    if (!aside.empty() && !RenameRetrying(ops, aside, path, ignored)) result.aside = aside;
    return giveUp();
  }
  result.held = false;
  // Renamed over the old file, the system may have kept them itself.
  if (attributes) files::SetKeptAttributes(path, *attributes);
  if (options.keepOld) {
    result.aside = aside;
  } else if (!aside.empty()) {
    ops.remove(aside);
  }
  result.ok = true;
  return result;
}

ReplaceResult CopyOver(const std::string& from, const std::string& to, const FileOps& ops,
                       std::size_t limit) {
  std::string bytes, there;
  ReplaceResult result;
  if (!files::ReadWhole(from, limit, bytes, result.error)) return result;
  if (files::ReadWhole(to, limit, there, result.error) && there == bytes) {
    result.ok = true;
    return result;
  }
  result.error.clear();
  return PutFileInPlace(to, bytes, {}, ops);
}

bool PutBack(const std::string& aside, const std::string& path, std::string& error,
             const FileOps& ops) {
  return RenameRetrying(ops, aside, path, error);
}

}  // namespace lists
