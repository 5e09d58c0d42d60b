#include "lists/library/replace_file.h"

#include <chrono>
#include <random>
#include <thread>

#include "lists/library/files.h"

namespace lists {

namespace {

// Scanners, indexers and sync clients open a new file for a moment without
// letting it be renamed; the rename goes through once they let go.
bool RenameRetrying(const FileOps& ops, const std::string& from, const std::string& to,
                    std::string& error) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyRetryMs);
  for (;;) {
    bool busy = false;
    if (ops.rename(from, to, error, busy)) return true;
    if (!busy || std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

FileOps FileOps::System(bool flush) {
  return {[flush](const std::string& path, std::string_view bytes, std::string& error) {
            return files::WriteNewFile(path, bytes, error, flush);
          },
          [](const std::string& from, const std::string& to, std::string& error, bool& busy) {
            return files::Rename(from, to, error, busy);
          },
          files::Remove};
}

std::string SideName(const std::string& path, const std::string& suffix) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(start);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  // Eight UTF-8 bytes at most, never splitting a letter.
  if (name.size() > 8) {
    std::size_t cut = 8;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  static std::random_device entropy;
  return path.substr(0, start) + name + "~" + std::to_string(entropy() % 100000u) + suffix;
}

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes,
                          const ReplaceOptions& options, const FileOps& ops) {
  ReplaceResult result;
  std::string temp;
  // A side name that is taken (left by an earlier failure) is passed over.
  for (int attempt = 0;; ++attempt) {
    temp = SideName(path, ".tmp");
    if (files::Exists(temp) && attempt < 5) continue;
    if (ops.writeNewFile(temp, bytes, result.error)) break;
    return result;
  }
  auto giveUp = [&] {
    if (options.keepTemporary) {
      result.temporary = temp;
    } else {
      ops.remove(temp);
    }
    return result;
  };
  // Unflushed, or to be kept, the old file is moved aside first and put back
  // on failure: a rename over it would make the system flush the new one.
  const bool hadOld = files::IsRegularFile(path);
  std::string aside;
  if (hadOld && (options.keepOld || !options.flush)) {
    aside = SideName(path, ".old");
    if (!RenameRetrying(ops, path, aside, result.error)) return giveUp();
  }
  if (!RenameRetrying(ops, temp, path, result.error)) {
    std::string ignored;
    if (!aside.empty() && !RenameRetrying(ops, aside, path, ignored)) result.aside = aside;
    return giveUp();
  }
  if (options.keepOld) {
    result.aside = aside;
  } else if (!aside.empty()) {
    ops.remove(aside);
  }
  result.ok = true;
  return result;
}

ReplaceResult CopyOver(const std::string& from, const std::string& to, std::size_t limit) {
  std::string bytes;
  ReplaceResult result;
  if (!files::ReadWhole(from, limit, bytes, result.error)) return result;
  return ReplaceFile(to, bytes);
}

bool PutBack(const std::string& aside, const std::string& path, std::string& error,
             const FileOps& ops) {
  return RenameRetrying(ops, aside, path, error);
}

}  // namespace lists
