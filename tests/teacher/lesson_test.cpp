// A lesson in a minute: the ready lists one step from the window, through
// the standard dialogs.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lists/session/lesson_folder.h"
#include "lists/session/teacher_says.h"
#include "rtl/program_path.h"
#include "rtl/utf16.h"
#include "support/windows.h"
#include "teacher_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the package puts beside the program, put beside this test's program
// for the test and taken away after it.
class BesideTheProgram {
 public:
  BesideTheProgram() {
    const std::wstring program = rtl::ProgramPath();
    folder_ = fs::path(program.substr(0, program.find_last_of(L"\\/")));
    fs::copy(testing_support::HostPath(ZHISHI_SOURCE_DIR "/data/") / ReadyName(), Ready(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(testing_support::HostPath(ZHISHI_EXE), Drill(),
                  fs::copy_options::overwrite_existing);
  }
  ~BesideTheProgram() {
    std::error_code ec;
    fs::remove_all(Ready(), ec);
    fs::remove(Drill(), ec);
  }
  static fs::path ReadyName() { return rtl::Utf8ToWide(lists::kReadyListsFolder); }
  fs::path Ready() const { return folder_ / ReadyName(); }
  fs::path Drill() const { return folder_ / lists::kDrillProgram; }

 private:
  fs::path folder_;
};

class LessonTest : public TeacherTest {
 protected:
  BesideTheProgram program_;
};

TEST_F(LessonTest, TheReadyListsAreOneStepAwayAndStayAsTheyCame) {
  Start();
  // No words file of the teacher's: the Open dialog starts among the ready lists.
  EXPECT_EQ(fs::path(OpenFolder()), program_.Ready());
  const fs::path list = program_.Ready() / W("2 ча-ща.txt");
  const std::string shipped = Bytes(list);
  {
    FileDialogFiller teacher(W("2 ча-ща.txt"));  // the bare name, as a click on it gives
    Click(ListsForm->OpenButton);
    teacher.Wait();
    Pump();
  }
  EXPECT_EQ(fs::path(FilePath()), list);
  EXPECT_EQ(ListsForm->Summary->Caption(), W("28 слов, ошибок нет"));

  // «Сохранить» keeps the ready list as it came and asks for a name in the lists folder.
  Type(W("чайка "));
  {
    FileDialogFiller teacher(W("мой урок.txt"));
    Click(ListsForm->SaveButton);
    teacher.Wait();
    Pump();
    EXPECT_EQ(teacher.Title(), W("Сохранить слова"));
  }
  EXPECT_EQ(Bytes(list), shipped);
  EXPECT_EQ(fs::path(FilePath()), dir_ / W("мой урок.txt"));
  EXPECT_FALSE(Modified());
  // Now a list of the teacher's own is open, and the dialog starts with the teacher's lists.
  EXPECT_EQ(OpenFolder(), Folder());
}

}  // namespace
