// Where the teachers' session finds what is outside the words: the dialogs'
// first folders, the ready lists, the program's own files, every folder named
// one way.
#include "lists/session/session_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drill/list_rules.h"
#include "lists/session/lesson_folder.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// In C++20 u8string() gives char8_t, which does not convert to std::string, so the bytes are
// copied over. string() would not do: on Windows it goes through the system's code page, which may
// lack Cyrillic.
std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

TEST(SessionPlaces, TheDialogsStartWhereTheTeachersListsAre) {
  testing_support::ScratchDir scratch;
  const fs::path program = scratch.Path() / "program";
  const fs::path ready = program / fs::path(u8"Готовые списки");
  // This makes the program folder too, as the parent of the ready lists.
  fs::create_directories(ready);
  fs::create_directories(scratch.Path() / fs::path(u8"уроки"));
  const std::string dir = Utf8Of(scratch.Path());
  // In order: the program's own path, the lists folder, and the folder for local data, empty here.
  // The program file itself is never created.
  const lists::SessionPlaces places({Utf8Of(program / "zhishi-lists"), dir, ""});
  struct Case {
    const char* what;
    std::string words;  // the file in the window, "" for none
    bool ready;
    std::string open, save;
  };
  // Saving goes to the folder of the words in the window, except that with no file or a ready list
  // it goes to the lists folder, away from the package's own lists. Opening starts at the ready
  // lists until the teacher has a list of their own, then in the lists folder, even when that list
  // lies deeper, in "уроки".
  const Case cases[] = {
      {"no file yet", "", false, Utf8Of(ready), dir},
      {"a ready list", Utf8Of(ready / fs::path(u8"2 ча-ща.txt")), true, Utf8Of(ready), dir},
      {"the package's sample words", Utf8Of(program / "words.txt"), false, Utf8Of(ready),
       Utf8Of(program)},
      {"a list of the teacher's", Utf8Of(scratch.Path() / fs::path(u8"уроки/мои.txt")), false, dir,
       Utf8Of(scratch.Path() / fs::path(u8"уроки"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(places.IsReadyList(c.words), c.ready);
    EXPECT_EQ(places.OpenFolder(c.words), c.open);
    EXPECT_EQ(places.SaveFolder(c.words), c.save);
  }
  // With no ready lists beside the program, the Open dialog starts in the lists folder.
  fs::remove_all(ready);
  // The same object answered with the ready folder for "" above, so the folder's presence has to
  // be looked up at each call, not remembered from construction.
  EXPECT_EQ(places.OpenFolder(""), dir);
}

TEST(SessionPlaces, EveryFolderIsNamedWithoutItsSeparator) {
  const lists::SessionPlaces places({"/p/zhishi-lists", "/lessons/", "/local"});
  EXPECT_EQ(places.Folder(), "/lessons");
  EXPECT_EQ(places.ProgramFolder(), "/p");
  EXPECT_EQ(places.GappedList(), std::string("/lessons/") + drill::GappedListName);
  EXPECT_EQ(places.CorrectList(), std::string("/lessons/") + drill::CorrectListName);
  // The drill is looked for beside the program, not in the lists folder: "/p", not "/lessons".
  EXPECT_EQ(places.Drill(), std::string("/p/") + lists::kDrillProgram);
  EXPECT_EQ(places.OwnRescueFolder(), "/local/Zhishi/Несохранённые слова");
  EXPECT_EQ(places.RecordPath(), "/local/Zhishi/Открытые файлы слов.txt");
  EXPECT_TRUE(places.IsProgramFolder("/p/"));
  // Folders are compared with letter case ignored, on POSIX too.
  EXPECT_TRUE(places.IsProgramFolder("/P"));
  EXPECT_FALSE(places.IsProgramFolder("/lessons"));

  lists::SessionPlaces none({"C:\\Zhishi\\zhishi-lists.exe", "C:\\", ""});
  EXPECT_EQ(none.Folder(), "C:\\");  // a root keeps its separator
  // With no local folder both paths come back empty, not as "Zhishi/..." relative to the current
  // folder.
  EXPECT_EQ(none.OwnRescueFolder(), "");
  EXPECT_EQ(none.RecordPath(), "");
  // A folder set later is trimmed like one given at construction, and the list paths follow it,
  // with the backslash put back on joining.
  none.SetFolder("D:\\уроки\\");
  EXPECT_EQ(none.Folder(), "D:\\уроки");
  EXPECT_EQ(none.GappedList(), std::string("D:\\уроки\\") + drill::GappedListName);
}

}  // namespace
