#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lists/window/lists_form.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

using testing_support::BoxAnswerer;
using testing_support::BoxSeen;
using testing_support::W;

// The teachers' window, built as the program builds it, in a scratch folder
// that is the current directory.
class TeacherTest : public testing_support::WindowTest {
 protected:
  TeacherTest();
  void TearDown() override;
  void Start();
  // A mouse click on a row of the findings list.
  static void ClickRow(int row);
  // The rows of the findings list as a user reads them: number, gapped form, remark.
  static std::vector<std::vector<std::wstring>> Rows();

  // A file of the scratch folder; the name is UTF-8.
  std::filesystem::path Path(const char* name) const;
  void WriteBytes(const char* name, const std::string& bytes) const;
  std::string ReadBytes(const char* name) const;

  testing_support::ScratchDir scratch_;
  const std::filesystem::path& dir_;
};

// Ten sound words and their in1.txt bytes (Windows-1251, CR LF).
extern const std::vector<std::wstring> TenWords;
std::string TenWordsGapped();
