#include "lists/files/replace_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "lists/files/files.h"
#include "lists/files/paths.h"

namespace lists {

bool RenameRetrying(const FileOps& ops, const std::string& from, const std::string& to,
                    files::FileError& error, bool* held, int retryMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(retryMs);
  for (;;) {
    bool busy = false;
    if (ops.rename(from, to, error, busy)) return true;
    if (held) *held = busy;
    if (!busy || std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

FileOps FileOps::System() {
  return {[](const std::string& path, std::string_view bytes, bool flush, files::FileError& error) {
            return files::WriteNewFile(path, bytes, error, flush);
          },
          [](const std::string& from, const std::string& to, files::FileError& error, bool& busy) {
            return files::Rename(from, to, error, busy);
          },
          files::Remove};
}

namespace {

// The file's own name cut to eight UTF-8 bytes, never splitting a letter.
std::string SideStem(const std::string& path) {
  std::string name = paths::Stem(path);
  if (name.size() > 8) {
    std::size_t cut = 8;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + "~";
}

}  // namespace

std::string SideName(const std::string& path, const std::string& suffix) {
  static std::random_device entropy;
  return paths::FolderOf(path) + SideStem(path) + std::to_string(entropy() % 100000u) + suffix;
}

namespace {

// Whether name is stem, up to five digits, then suffix.
bool IsSideNameWithStem(const std::string& name, const std::string& stem,
                        const std::string& suffix) {
  if (name.size() <= stem.size() + suffix.size() || !name.starts_with(stem) ||
      !name.ends_with(suffix))
    return false;
  const std::string_view digits =
      std::string_view(name).substr(stem.size(), name.size() - stem.size() - suffix.size());
  return digits.size() <= 5 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsSideNameOf(const std::string& name, const std::string& path, const std::string& suffix) {
  return IsSideNameWithStem(name, SideStem(path), suffix);
}

void RemoveLeftovers(const std::string& path, const FileOps& ops) {
  const std::string folder = paths::FolderOf(path);
  for (const std::string& name : files::Names(folder)) {
    if (IsSideNameOf(name, path, ".tmp")) ops.remove(folder + name);
  }
}

void RemoveLeftoversIn(const std::string& folder, const FileOps& ops) {
  for (const std::string& name : files::Names(folder)) {
    const std::size_t tilde = name.rfind('~');
    if (tilde == std::string::npos || tilde == 0 || tilde > 8) continue;
    // Some file's side name, whatever the file: its cut name is what stands
    // before the "~", dots and all.
    if (IsSideNameWithStem(name, name.substr(0, tilde + 1), ".tmp"))
      ops.remove(paths::Join(folder, name));
  }
}

ReplaceResult PutFileInPlace(const std::string& path, std::string_view bytes,
                             const ReplaceOptions& options, const FileOps& ops) {
  ReplaceResult result;
  RemoveLeftovers(path, ops);
  std::string temp;
  // A side name that is taken (by a replace of another program) is passed over.
  for (int attempt = 0;; ++attempt) {
    temp = SideName(path, ".tmp");
    if (files::Exists(temp) && attempt < 5) continue;
    if (ops.writeNewFile(temp, bytes, options.flush, result.error)) break;
    return result;
  }
  // Set before the rename, so that the file never stands under its name
  // without them.
  if (const std::optional<std::uint32_t> attributes =
          files::IsRegularFile(path) ? files::KeptAttributes(path) : std::nullopt)
    files::SetKeptAttributes(temp, *attributes);
  const int retryMs = options.waitWhileHeld ? kBusyRetryMs : 0;
  if (!RenameRetrying(ops, temp, path, result.error, &result.held, retryMs)) {
    ops.remove(temp);
    return result;
  }
  result.held = false;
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
  result.error = {};
  return PutFileInPlace(to, bytes, {}, ops);
}

}  // namespace lists
