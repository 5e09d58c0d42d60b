#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh, empty temporary folder, removed with everything in it at the end.
// Entered, it is also the current directory meanwhile, since the program and
// the tool look their list files up there.
class ScratchDir {
 public:
  explicit ScratchDir(bool enter = true) {
    namespace fs = std::filesystem;
    static int counter = 0;
    std::random_device entropy;
    path_ = fs::temp_directory_path() / ("zhishi-test-" + std::to_string(++counter) + "-" +
                                         std::to_string(entropy()) + std::to_string(entropy()));
    fs::create_directories(path_);
    if (enter) {
      previous_ = fs::current_path();
      fs::current_path(path_);
    }
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};

// Writes the bytes exactly as given.
inline void WriteFile(const std::filesystem::path& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

// Runs each test in a scratch folder as the current directory.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.emplace(); }
  void TearDown() override { dir_.reset(); }
  const std::filesystem::path& Dir() const { return dir_->Path(); }

 private:
  std::optional<ScratchDir> dir_;
};

}  // namespace testing_support
