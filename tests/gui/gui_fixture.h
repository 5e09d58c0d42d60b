#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "form_descriptions.h"
#include "gui/application.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"
#include "support/windows.h"

using testing_support::BoxSeen;
using testing_support::BoxWatcher;
using testing_support::W;

// A scratch folder as the current directory, holding the given list files.
class ListFolder : public testing_support::ScratchDir {
 public:
  // Writes a list file from UTF-8 lines, as Windows-1251 with CR LF.
  void WriteList(const char* name, const std::vector<std::string>& utf8Lines);
};

// The program's two windows, built as start-up builds them, in a scratch folder.
class ProgramTest : public testing_support::WindowTest {
 protected:
  void TearDown() override;
  // Creates Form1 and Form2 (the lists must be written first) and shows Form1.
  void Start(bool show = true);
  // Runs the program's own loop; false if it had not ended after five seconds.
  static bool RunUntilTerminated();
  // Answers the word on show rightly (or with the given text) and presses Enter.
  void Answer(const std::wstring& text);
  std::wstring RightAnswer() const;
  // The ten sample words as the drill's lists.
  void WriteTenWords();

  ListFolder dir_;
};
