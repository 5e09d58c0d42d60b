#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lists/window/lists_form.h"
#include "support/scratch_dir.h"
#include "support/teacher_session_peer.h"
#include "support/window_fixture.h"

using testing_support::BoxAnswerer;
using testing_support::BoxSeen;
using testing_support::W;
// The window under test and its controls, by the names its program gives them.
using namespace lists::window;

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
  // The index of the row about the words' line (1-based), -1 when there is none.
  static int RowOfLine(int line);
  // That row's cells, none when there is no such row.
  static std::optional<std::vector<std::wstring>> LineRow(int line);

  // The session behind the window, read and driven as its buttons do.
  static lists::TeacherSession& Session() { return ListsForm->Session(); }
  static bool Modified() { return Session().Modified(); }
  static std::wstring FilePath() { return W(Session().Path().c_str()); }
  static std::wstring Folder() { return W(Session().Folder().c_str()); }
  static std::wstring OpenFolder() {
    return W(lists::TeacherSessionPeer{Session()}.OpenFolder().c_str());
  }
  static std::wstring BlockReason() { return W(Session().Unsaved().BlockReason().c_str()); }
  static std::wstring RescuePath() {
    return W(lists::TeacherSessionPeer{Session()}.Document().RescuePath().c_str());
  }
  static bool OpenWordsFile(const std::wstring& path);
  static bool SaveWordsFile(const std::wstring& path);
  static bool OpenDocument(const std::wstring& path);
  static void SetFolder(const std::wstring& folder);

  // A file of the scratch folder; the name is UTF-8.
  std::filesystem::path Path(const char* name) const;
  void WriteBytes(const char* name, const std::string& bytes) const;
  std::string ReadBytes(const char* name) const;

  testing_support::ScratchDir scratch_;
  const std::filesystem::path& dir_;
  // The window's folder for program data, apart from the one it works in.
  testing_support::ScratchDir local_{false};
};

// The Latin letters of a message outside the names of files and folders it gives.
std::wstring LatinLetters(std::wstring text, const std::vector<std::wstring>& names = {});

// A teacher at a file dialog, from a second thread while the dialog runs its
// own loop on the test's: waits for it, reads its title, types the name and
// presses OK; a dialog that does not take the name, and any box it shows, are
// cancelled, so that the test ends. With boxAnswer, the box that follows the
// dialog is read and answered too.
class FileDialogFiller {
 public:
  explicit FileDialogFiller(std::wstring path, int boxAnswer = 0);
  ~FileDialogFiller();
  FileDialogFiller(const FileDialogFiller&) = delete;
  FileDialogFiller& operator=(const FileDialogFiller&) = delete;
  // Waits for the teacher to be done.
  void Wait();
  const std::wstring& Title() const { return title_; }
  const std::wstring& Box() const { return box_; }

 private:
  void Fill(const std::wstring& path, int boxAnswer);
  std::wstring title_, box_;
  std::thread thread_;  // last: it starts at once
};

// The ten sample words, and the in1.txt that lists of them have.
extern const std::vector<std::wstring> TenWords;
std::string TenWordsGapped();
