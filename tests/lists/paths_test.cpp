// Paths as strings, as the tool takes them from both systems' dialogs and
// command lines: either separator, Cyrillic names, folders with or without
// their last separator.
#include "lists/files/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace paths = lists::paths;

TEST(Paths, SplitIntoFolderNameAndStem) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* stem;
  } const cases[] = {
      {"words.txt", "", "words.txt", "words"},
      {"lesson/words.txt", "lesson/", "words.txt", "words"},
      {"C:\\Уроки\\5 класс\\ча-ща.txt", "C:\\Уроки\\5 класс\\", "ча-ща.txt", "ча-ща"},
      {"C:\\Уроки/смешанные\\слова", "C:\\Уроки/смешанные\\", "слова", "слова"},
      {"/home/t/список.слов.txt", "/home/t/", "список.слов.txt", "список.слов"},
      {"lesson/.hidden", "lesson/", ".hidden", ".hidden"},
      {"lesson.d/words", "lesson.d/", "words", "words"},
      {"lesson/", "lesson/", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(paths::FolderOf(c.path), c.folder);
    EXPECT_EQ(paths::Name(c.path), c.name);
    EXPECT_EQ(paths::Stem(c.path), c.stem);
    EXPECT_EQ(paths::FolderOf(c.path) + paths::Name(c.path), c.path);
  }
}

TEST(Paths, JoinAddsASeparatorOnlyWhereNeeded) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  } const cases[] = {
      {"", "words.txt", "words.txt"},
      {"lesson/", "words.txt", "lesson/words.txt"},
      {"lesson", "words.txt", "lesson/words.txt"},
      {"C:\\Уроки\\", "in1.txt", "C:\\Уроки\\in1.txt"},
      {"C:\\Уроки", "in1.txt", "C:\\Уроки\\in1.txt"},
      {"C:", "in1.txt", "C:\\in1.txt"},
      {"/home/t/урок", "in1.txt", "/home/t/урок/in1.txt"},
      {"Z:\\home/t", "in1.txt", "Z:\\home/t/in1.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    EXPECT_EQ(paths::Join(c.folder, c.name), c.path);
  }
}

TEST(Paths, TrimmedKeepsARootsSeparator) {
  struct Case {
    const char* folder;
    const char* trimmed;
  } const cases[] = {
      {"lesson/", "lesson"},
      {"lesson\\\\", "lesson"},
      {"lesson", "lesson"},
      {"C:\\", "C:\\"},
      {"/", "/"},
      {"C:\\Уроки\\", "C:\\Уроки"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(paths::Trimmed(c.folder), c.trimmed);
  }
}

TEST(Paths, NamesAndFoldersCompareAsWindowsComparesNames) {
  // name: the same name; folder: the same folder, trailing separators aside.
  struct Case {
    const char* a;
    const char* b;
    bool name, folder;
  } const cases[] = {
      {"C:\\Уроки\\", "C:\\Уроки", false, true},
      {"C:\\Уроки", "c:/уроки/", false, true},
      {"C:\\ЁЛКИ\\Щука", "c:\\ёлки\\щука", true, true},
      {"C:\\Программы\\Zhishi", "C:\\программы\\ZHISHI\\", false, true},
      {"Слова.TXT", "слова.txt", true, true},
      {"C:\\Уроки", "C:\\Уроки 2", false, false},
      {"C:\\Уроки\\5", "C:\\Уроки", false, false},
      {"C:\\Урок", "C:\\Урон", false, false},
      {"C:\\е", "C:\\ё", false, false},
      {"", "", true, true},
      {"lesson/", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
    EXPECT_EQ(paths::SameName(c.a, c.b), c.name);
    EXPECT_EQ(paths::SameName(c.b, c.a), c.name);
    EXPECT_EQ(paths::SameFolder(c.a, c.b), c.folder);
    EXPECT_EQ(paths::SameFolder(c.b, c.a), c.folder);
  }
}

}  // namespace
