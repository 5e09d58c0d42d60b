// The teachers' tool without its window: every flow behind the buttons,
// against a teacher who answers from a script and a system that records what
// it was asked to do. The promise about unsaved words is unsaved_words_test.
#include "lists/session/teacher_session.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <cderr.h>
#endif

#include <cstring>

#include "drill/list_rules.h"
#include "lists/files/system_errors.h"
#include "lists/words/cards.h"
#include "lists/words/check_lists.h"
#include "lists/words/file_errors.h"
#include "support/file_error.h"
#include "teacher_session_fixture.h"

namespace {

using namespace session_testing;
// Beside the Names of other files the build joins into one unit.
using session_testing::Names;

// ---- Start

TEST_F(TeacherSessionTest, StartsWithTheFolderWordsFileElseItsListsElseNothing) {
  struct Case {
    const char* what;
    std::string words;  // "" for no words.txt
    bool pair;
    std::string text;
    bool hasPath;
  };
  const std::string ten = TenWordsText();
  const Case cases[] = {
      {"a words file", kBom + "жираф\r\n", true, "жираф\r\n", true},
      {"only lists", "", true, ten, false},
      {"nothing", "", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove(entry.path());
    if (!c.words.empty()) Write("words.txt", c.words);
    if (c.pair) {
      Write("in1.txt",
            testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords())));
      Write("in2.txt",
            testing_support::ListFile(testing_support::Spelled(testing_support::TenMarkedWords())));
    }
    TeacherSession& session = Start();
    EXPECT_EQ(session.Text(), c.text);
    EXPECT_EQ(session.Path(), c.hasPath ? Path("words.txt") : "");
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.Blank(), c.text.empty());
    EXPECT_EQ(session.Folder(), dir_);
    EXPECT_TRUE(teacher_.told.empty());
  }
}

TEST_F(TeacherSessionTest, TypedWordsAreReviewedAndOnlyChangedRowsReported) {
  TeacherSession& session = Start();
  lists::SheetChange change = session.Edit("жираф\r\nкот\r\nчаш[и]");
  EXPECT_TRUE(change.all);
  EXPECT_TRUE(session.Modified());
  EXPECT_GT(session.Sheet().errors, 0);
  const int rows = static_cast<int>(session.Sheet().rows.size());
  // Fixing one word changes its row alone.
  change = session.Edit("жираф\r\nчудак\r\nчаш[и]");
  EXPECT_FALSE(change.all);
  ASSERT_EQ(change.rows.size(), 1u);
  EXPECT_EQ(session.Sheet().rows[static_cast<std::size_t>(change.rows[0])].line, 2);
  EXPECT_LT(change.rows[0], rows);
  // The same text again is no change.
  change = session.Edit("жираф\r\nчудак\r\nчаш[и]");
  EXPECT_FALSE(change.all);
  EXPECT_TRUE(change.rows.empty());
  // A word that another line repeats: its row and the repeat's, not the rows between.
  session.Edit("чаща\r\nжираф\r\nчаща");
  change = session.Edit("чащи\r\nжираф\r\nчаща");
  ASSERT_FALSE(change.all);
  std::vector<int> lines;
  for (int row : change.rows)
    lines.push_back(session.Sheet().rows[static_cast<std::size_t>(row)].line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3}));
}

// ---- Opening and saving

TEST_F(TeacherSessionTest, OpeningAFileByEveryAnswer) {
  struct Case {
    const char* what;
    bool changed;
    std::vector<Answer> answers;  // to the question about the changes
    std::vector<Chosen> choices;
    bool opened;
    const char* box;  // how the message told begins, "" for none
  };
  const Case cases[] = {
      {"unchanged, a file chosen", false, {}, {Picked("другие.txt")}, true, ""},
      {"unchanged, the dialog cancelled", false, {}, {Cancelled()}, false, ""},
      {"unchanged, the dialog failed",
       false,
       {},
       {FailedWith(0xFFFF)},
       false,
       "Окно «Открыть список слов» не открылось: система не смогла его показать.\n\n"
       "Другой файл не открыт, слова в окне остались как были."},
      {"unchanged, a file that cannot be read", false, {}, {Picked("нет.txt")}, false, "Файл «"},
      {"changed, Cancel: no dialog", true, {Answer::Cancel}, {}, false, ""},
      {"changed, No: given up, opened", true, {Answer::No}, {Picked("другие.txt")}, true, ""},
      {"changed, Yes: saved, opened", true, {Answer::Yes}, {Picked("другие.txt")}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("words.txt", "жираф\r\n");
    Write("другие.txt", "чаща\r\nщука\r\n");
    teacher_ = {};
    TeacherSession& session = Start();
    if (c.changed) Type("чудо");
    Script(c.answers, c.choices);
    EXPECT_EQ(session.Open(), c.opened);
    EXPECT_EQ(teacher_.asked.size(), c.answers.size());
    EXPECT_EQ(teacher_.dialogs.size(), c.choices.size());
    if (!teacher_.dialogs.empty()) {
      EXPECT_EQ(teacher_.dialogs[0].dialog, Dialog::Open);
      EXPECT_EQ(teacher_.dialogs[0].folder, dir_);
    }
    EXPECT_EQ(session.Path(), c.opened ? Path("другие.txt") : Path("words.txt"));
    EXPECT_EQ(session.Text(), c.opened    ? "чаща\r\nщука\r\n"
                              : c.changed ? "жираф\r\nчудо"
                                          : "жираф\r\n");
    EXPECT_EQ(Read("words.txt"),
              c.changed && c.answers[0] == Answer::Yes ? kBom + "жираф\r\nчудо" : "жираф\r\n");
    const std::vector<std::string> boxes = teacher_.Boxes();
    const std::size_t questions = c.answers.size();
    ASSERT_EQ(boxes.size(), questions + (*c.box ? 1u : 0u));
    if (*c.box) {
      EXPECT_EQ(boxes.back().rfind(c.box, 0), 0u) << boxes.back();
    }
    EXPECT_EQ(teacher_.replaced, c.opened ? 2 : 1);  // at the start, then the file
  }
}

TEST_F(TeacherSessionTest, EveryKindOfWordsFileOpens) {
  const std::wstring wide =
      L"# 2 \u043a\u043b\u0430\u0441\u0441\r\n\u0436\u0438\u0440\u0430\u0444\r\n"
      L"\u0447\u0430\u0448[\u0438]\r\n";  // # 2 класс, жираф, чаш[и]
  const std::string utf8 = U8(wide);
  std::string utf16 = "\xFF\xFE";
  for (wchar_t c : wide) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8 with a byte-order mark", kBom + utf8},
      {"UTF-8 without one, LF", "# 2 класс\nжираф\nчаш[и]\n"},
      {"Windows-1251", rtl::WideToCp1251(wide)},
      {"UTF-16 with its mark", utf16},
  };
  TeacherSession& session = Start();
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    Write("words.txt", bytes);
    EXPECT_TRUE(Peer{session}.OpenFile(Path("words.txt")));
    EXPECT_EQ(session.Text(), utf8);
    EXPECT_FALSE(session.Modified());
    bool chashi = false;
    for (const lists::SheetRow& row : session.Sheet().rows)
      chashi = chashi || (row.line == 3 && row.gapped == "чаш...");
    EXPECT_TRUE(chashi);
  }
}

TEST_F(TeacherSessionTest, SavingByEveryPath) {
  enum class Words { InFile, NoFile, ReadyList };
  struct Case {
    const char* what;
    Words words;
    std::vector<Chosen> choices;
    bool saved;
    const char* savedAs;  // the file that holds the words afterwards
    const char* box;      // how the message told begins, "" for none
  };
  const Case cases[] = {
      {"to its own file, no dialog", Words::InFile, {}, true, "words.txt", ""},
      {"no file yet: the dialog's name",
       Words::NoFile,
       {Picked("мой урок.txt")},
       true,
       "мой урок.txt",
       ""},
      {"no file yet, the dialog cancelled", Words::NoFile, {Cancelled()}, false, "", ""},
      {"no file yet, the dialog failed",
       Words::NoFile,
       {FailedWith(0x3002)},
       false,
       "",
       "Окно «Сохранить слова» не открылось: имя файла или папки в нём недопустимо.\n\n"
       "Слова не сохранены и остались в окне."},
      {"a ready list stays, a name of its own",
       Words::ReadyList,
       {Picked("мой урок.txt")},
       true,
       "мой урок.txt",
       ""},
      {"a folder that is not there",
       Words::NoFile,
       {Picked("нет/слова.txt")},
       false,
       "",
       "Слова не сохранены: файл «"},
  };
  const fs::path ready = FsPath(program_) / FsPath(lists::kReadyListsFolder);
  fs::create_directories(ready);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"words.txt", "мой урок.txt"}) fs::remove(At(name));
    std::ofstream(ready / FsPath("2 ча-ща.txt"), std::ios::binary) << "чаща\r\n";
    teacher_ = {};
    if (c.words == Words::InFile) Write("words.txt", "жираф\r\n");
    TeacherSession& session = Start();
    if (c.words == Words::ReadyList) {
      ASSERT_TRUE(Peer{session}.OpenFile(Utf8Of(ready / FsPath("2 ча-ща.txt"))));
    }
    Type("чудо");
    const std::string typed = session.Text();
    Script({}, c.choices);
    EXPECT_EQ(session.Save(), c.saved);
    EXPECT_EQ(session.Modified(), !c.saved);
    EXPECT_EQ(session.Text(), typed);
    if (!c.choices.empty()) {
      ASSERT_EQ(teacher_.dialogs.size(), 1u);
      EXPECT_EQ(teacher_.dialogs[0].dialog, Dialog::Save);
      EXPECT_EQ(teacher_.dialogs[0].folder, dir_);
      EXPECT_EQ(teacher_.dialogs[0].name,
                c.words == Words::ReadyList ? "2 ча-ща.txt" : lists::kLessonWordsName);
    }
    if (c.saved) {
      EXPECT_EQ(session.Path(), Path(c.savedAs));
      EXPECT_EQ(Read(c.savedAs), kBom + typed);
    }
    EXPECT_EQ(ReadBytes(ready / FsPath("2 ча-ща.txt")), "чаща\r\n");
    const std::vector<std::string> boxes = teacher_.Boxes();
    ASSERT_EQ(boxes.size(), *c.box ? 1u : 0u);
    if (*c.box) {
      EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
      EXPECT_TRUE(Contains(boxes[0], "Слова не сохранены")) << boxes[0];
    }
    session.Unsaved().GiveUp();
  }
}

// Where the dialogs open: the ready lists until a list of the teacher's is
// open, then the lists folder; Save beside the words file.
// ---- Lists

TEST_F(TeacherSessionTest, MakingListsByWhatTheFolderHoldsAndTheAnswers) {
  const std::string made1 =
      testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords()));
  enum class Folder { Empty, OldLists, In2IsAFolder };
  struct Case {
    const char* what;
    bool error;
    Folder folder;
    std::vector<Answer> answers;
    bool made;
    const char* box;  // how the message told begins, "" for none
  };
  const Case cases[] = {
      {"sound words, an empty folder",
       false,
       Folder::Empty,
       {},
       true,
       "Списки in1.txt и in2.txt записаны: 10 слов."},
      {"lists there, No: kept, and told",
       false,
       Folder::OldLists,
       {Answer::No},
       false,
       "Списки не заменены: в папке «"},
      {"lists there, Yes",
       false,
       Folder::OldLists,
       {Answer::Yes},
       true,
       "Списки in1.txt и in2.txt записаны"},
      {"a word with an error",
       true,
       Folder::Empty,
       {},
       false,
       "Списки не сделаны: в словах 1 ошибка"},
      {"in2.txt cannot be written",
       false,
       Folder::In2IsAFolder,
       {Answer::Yes},
       false,
       "Списки не записаны"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"in1.txt", "in2.txt", "words.txt", "Zhishi.exe"})
      fs::remove_all(At(name));
    teacher_ = {};
    if (c.folder == Folder::OldLists) {
      Write("in1.txt", "old1\r\n");
      Write("in2.txt", "old2\r\n");
    } else if (c.folder == Folder::In2IsAFolder) {
      Write("in1.txt", "old1\r\n");
      fs::create_directory(At("in2.txt"));
    }
    TeacherSession& session = Start();
    std::string words = TenWordsText();
    if (c.error) words.replace(words.find("чугун"), std::string("чугун").size(), "кот");
    session.Edit(words);
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(session.MakeLists(), c.made);
    EXPECT_EQ(teacher_.asked.size(), c.answers.size());
    if (!c.answers.empty()) {
      EXPECT_EQ(lists::Say(teacher_.asked[0]).text,
                "В папке «" + dir_ + "» уже есть списки in1.txt и in2.txt. Заменить их новыми?");
      EXPECT_TRUE(lists::Say(teacher_.asked[0]).noByDefault);
    }
    if (c.made) {
      EXPECT_EQ(Read("in1.txt"), made1);
    } else if (c.folder == Folder::Empty) {
      EXPECT_FALSE(fs::exists(At("in1.txt")));
    } else {
      EXPECT_EQ(Read("in1.txt"), "old1\r\n");
    }
    ASSERT_EQ(teacher_.told.size(), *c.box ? 1u : 0u);
    if (*c.box) {
      const std::string text = lists::Say(teacher_.told[0]).text;
      EXPECT_EQ(text.rfind(c.box, 0), 0u) << text;
      if (c.error) {
        EXPECT_TRUE(Contains(text, "строка 6")) << text;
      }
      if (c.folder == Folder::In2IsAFolder) {
        // Both lists or neither, and nothing left of the attempt.
        EXPECT_TRUE(Contains(text, "in2.txt")) << text;
        EXPECT_TRUE(fs::is_directory(At("in2.txt")));
        EXPECT_TRUE(Names() == (std::set<std::string>{"in1.txt", "in2.txt", "program"}));
      }
    }
  }
}

// Words whose gap another vowel also fills are the teacher's choice: they are
// shown as warnings, and the lists are made, with the warnings a check finds
// in them; a textbook's list, most of whose words are such, all the same.
TEST_F(TeacherSessionTest, WordsWithOnlyWarningsAreMadeIntoLists) {
  std::string ten = TenWordsText();
  ten.replace(ten.find("жизнь"), std::string("жизнь").size(), "лыжи");
  ten.replace(ten.find("чудак"), std::string("чудак").size(), "щука");
  struct Case {
    const char* what;
    std::string words;
    int count;
    int warnings;                                           // -1: at least 20
    std::vector<std::pair<const char*, const char*>> rows;  // gapped form, how its remark begins
  };
  const Case cases[] = {
      {"two warnings among ten words",
       ten,
       10,
       2,
       {{"лыж...", "Предупреждение: «лыж...» — подходят и «лыжа»"},
        {"щ...ка", "Предупреждение: «щ...ка» — подходит и «щека»"}}},
      {"a textbook's list",
       ReadBytes(fs::path(ZHISHI_SOURCE_DIR) / "tests/lists/textbook-words.txt"),
       40,
       -1,
       {{"лыж...", "Предупреждение: «лыж...» — подходят и «лыжа»"},
        {"", "Предупреждение: «ч...до» — подходит и «чадо»"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"in1.txt", "in2.txt", "words.txt"}) fs::remove(At(name));
    teacher_ = {};
    TeacherSession& session = Start();
    Write("words.txt", c.words);
    ASSERT_TRUE(Peer{session}.OpenFile(Path("words.txt")));
    const lists::WordSheet& sheet = session.Sheet();
    EXPECT_EQ(sheet.errors, 0);
    if (c.warnings >= 0) {
      EXPECT_EQ(sheet.warnings, c.warnings);
    } else {
      EXPECT_GE(sheet.warnings, 20);
    }
    EXPECT_EQ(sheet.summary.rfind(std::to_string(c.count) + " слов, ошибок нет, " +
                                      std::to_string(sheet.warnings) + " предупрежд",
                                  0),
              0u)
        << sheet.summary;
    for (const auto& [gapped, remark] : c.rows) {
      bool found = false;
      for (const lists::SheetRow& row : sheet.rows)
        found = found || ((!*gapped || row.gapped == gapped) && row.remark.rfind(remark, 0) == 0);
      EXPECT_TRUE(found) << remark;
    }
    const int warnings = sheet.warnings;
    ASSERT_TRUE(session.MakeLists());
    const auto* made = teacher_.Told<lists::tell::ListsMade>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->words, c.count);
    const lists::CheckResult check = lists::CheckListPair(FolderArg());
    EXPECT_EQ(check.pairCount, c.count);
    EXPECT_EQ(lists::CountProblems(check.findings), 0);
    EXPECT_EQ(lists::CountWarnings(check.findings), warnings);
  }
}

// Lists made in a folder other than the program's leave a folder to hand out:
// the drill and the words beside them; what cannot be put there is said.
TEST_F(TeacherSessionTest, ListsMadeInAnotherFolderLeaveALessonFolder) {
  std::ofstream(FsPath(program_) / lists::kDrillProgram, std::ios::binary) << "MZ drill";
  TeacherSession& session = Start();
  session.Edit(TenWordsText());
  ASSERT_TRUE(session.MakeLists());
  const auto* made = teacher_.Told<lists::tell::ListsMade>();
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->lesson);
  EXPECT_TRUE(made->lesson->problems.empty());
  const lists::Box box = lists::Say(teacher_.told[0]);
  EXPECT_TRUE(Contains(box.text,
                       "всё, что нужно ученикам: списки, тренажёр Zhishi.exe и файл слов "
                       "«words.txt»"))
      << box.text;
  EXPECT_EQ(box.icon, lists::Box::Icon::Information);
  EXPECT_EQ(Read("Zhishi.exe"), "MZ drill");
  EXPECT_EQ(Read("words.txt"), kBom + TenWordsText());

  // Without a drill beside the program the lists are made all the same; the
  // box says what the folder lacks, and another list's words file stays.
  fs::remove(FsPath(program_) / lists::kDrillProgram);
  fs::remove(At("Zhishi.exe"));
  Write("words.txt", "шуба\r\n");
  teacher_ = {};
  teacher_.answers = {Answer::Yes};
  ASSERT_TRUE(session.MakeLists());
  const lists::Box warned = lists::Say(teacher_.told.at(0));
  EXPECT_EQ(warned.icon, lists::Box::Icon::Warning);
  EXPECT_TRUE(Contains(warned.text, "тренажёра Zhishi.exe нет рядом с этой программой"))
      << warned.text;
  EXPECT_TRUE(Contains(warned.text, "«words.txt» там уже есть, и в нём другие слова"));
  EXPECT_EQ(Read("words.txt"), "шуба\r\n");

  // In the program's own folder nothing is put beside them.
  teacher_ = {};
  Peer{session}.SetFolder(program_);
  ASSERT_TRUE(session.MakeLists());
  const auto* own = teacher_.Told<lists::tell::ListsMade>();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->lesson);
}

// The program's own folder is told by the file system, under whatever name
// the teacher reaches it: a drill copied over itself would be lost.
TEST_F(TeacherSessionTest, TheProgramFolderByAnyNameGetsNoLessonFolder) {
  std::ofstream(FsPath(program_) / lists::kDrillProgram, std::ios::binary) << "MZ drill";
  std::vector<std::string> names = {program_, program_ + "/", program_ + "/.",
                                    dir_ + "/program/../program"};
#ifndef _WIN32
  // Making a link asks for rights Windows seldom gives.
  fs::create_directory_symlink(FsPath(program_), At("ссылка"));
  names.push_back(Path("ссылка"));
#endif
  TeacherSession& session = Start();
  session.Edit(TenWordsText());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    teacher_ = {};
    Peer{session}.SetFolder(name);
    ASSERT_TRUE(session.MakeLists());
    const auto* made = teacher_.Told<lists::tell::ListsMade>();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->lesson);
    EXPECT_TRUE(fs::exists(FsPath(program_) / "in1.txt"));
    EXPECT_FALSE(fs::exists(FsPath(program_) / lists::kLessonWordsName));
    EXPECT_EQ(ReadBytes(FsPath(program_) / lists::kDrillProgram), "MZ drill");
    for (const char* list : {"in1.txt", "in2.txt"}) fs::remove(FsPath(program_) / list);
  }

  // A folder beside it is no program folder, though its name begins alike.
  fs::create_directory(At("program2"));
  teacher_ = {};
  Peer{session}.SetFolder(Path("program2"));
  ASSERT_TRUE(session.MakeLists());
  const auto* beside = teacher_.Told<lists::tell::ListsMade>();
  ASSERT_NE(beside, nullptr);
  EXPECT_TRUE(beside->lesson);
}

TEST_F(TeacherSessionTest, CheckingAChosenFolderLeavesTheListsFolder) {
  fs::create_directory(At("другая"));
  Write("другая/in1.txt",
        testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords())));
  std::string correct =
      testing_support::ListFile(testing_support::Spelled(testing_support::TenMarkedWords()));
  correct.replace(correct.find(rtl::WideToCp1251(L"\u0447\u0443\u0434\u0430\u043a")), 5,
                  rtl::WideToCp1251(L"\u0447\u0443\u0434\u0438\u043a"));  // чудак -> чудик
  Write("другая/in2.txt", correct);
  struct Case {
    const char* what;
    Chosen chosen;
    const char* box;
  };
  const Case cases[] = {
      {"chosen", Picked(Path("другая")), "Проверено 10 пар слов: 1 ошибка"},
      {"cancelled", Cancelled(), ""},
      {"the dialog failed", FailedWith(static_cast<long>(0x8007000E)),
       "Окно «Папка с готовыми списками in1.txt и in2.txt» не открылось: не хватило памяти.\n\n"
       "Списки не проверены."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    teacher_ = {};
    TeacherSession& session = Start();
    teacher_.choices = {c.chosen};
    session.CheckChosenFolder();
    EXPECT_EQ(teacher_.dialogs.at(0).dialog, Dialog::CheckFolder);
    EXPECT_EQ(session.Folder(), dir_);
    ASSERT_EQ(teacher_.told.size(), *c.box ? 1u : 0u);
    if (*c.box) {
      const std::string text = lists::Say(teacher_.told[0]).text;
      EXPECT_TRUE(Contains(text, c.box)) << text;
      if (c.chosen.path) {
        EXPECT_TRUE(Contains(text, ", строка 9: ")) << text;
      }
    }
  }
}

TEST_F(TeacherSessionTest, ChoosingTheListsFolder) {
  fs::create_directory(At("другая"));
  struct Case {
    const char* what;
    Chosen chosen;
    std::string folder;
    bool told;
  };
  const Case cases[] = {
      {"chosen", Picked(Path("другая")), Path("другая"), false},
      {"cancelled", Cancelled(), dir_, false},
      {"the dialog failed", FailedWith(static_cast<long>(0x800401F0)), dir_, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    teacher_ = {};
    TeacherSession& session = Start();
    teacher_.choices = {c.chosen};
    session.ChooseFolder();
    EXPECT_EQ(session.Folder(), c.folder);
    EXPECT_EQ(lists::FolderLine(session.Folder()), "Папка для списков и тренажёра: " + c.folder);
    ASSERT_EQ(teacher_.told.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(lists::Say(teacher_.told[0]).text,
                "Окно «Папка для списков и тренажёра» не открылось: окно выбора папки "
                "недоступно в этой системе.\n\nПапка для списков осталась прежней: «" +
                    dir_ +
                    "». Попробуйте ещё раз; если окно так и не откроется, перезапустите "
                    "программу.");
    }
  }
}

// What the drill button does, by what the folder holds against the words,
// and the teacher's answers.
TEST_F(TeacherSessionTest, TheDrillStartsAfterTheListsAreSettled) {
  const std::string made1 =
      testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords()));
  const std::string made2 =
      testing_support::ListFile(testing_support::Spelled(testing_support::TenMarkedWords()));
  enum class Folder { Empty, TheWords, OnlyIn1, OtherWords };
  struct Case {
    const char* what;
    Folder folder;
    bool errors;
    std::vector<Answer> answers;
    const char* question;  // "" when none is asked first
    bool started;
    bool made;
    bool toldOldLists = false;  // the teacher is told the drill's lists are not the words
  };
  const Case cases[] = {
      {"the lists are the words", Folder::TheWords, false, {}, "", true, true},
      {"no lists, Cancel",
       Folder::Empty,
       false,
       {Answer::Cancel},
       "» нет списков in1.txt и in2.txt.",
       false,
       false},
      {"no lists, Yes: made, then started",
       Folder::Empty,
       false,
       {Answer::Yes},
       "» нет списков in1.txt и in2.txt.",
       true,
       true},
      {"no lists, No: started as they are",
       Folder::Empty,
       false,
       {Answer::No},
       "» нет списков in1.txt и in2.txt.",
       true,
       false},
      {"only in1.txt",
       Folder::OnlyIn1,
       false,
       {Answer::Cancel},
       "» нет списка in2.txt.",
       false,
       false},
      {"other words, Yes, Yes to replacing",
       Folder::OtherWords,
       false,
       {Answer::Yes, Answer::Yes},
       "» не совпадают со словами в окне",
       true,
       true},
      {"other words, Yes, No to replacing: started on them, and told",
       Folder::OtherWords,
       false,
       {Answer::Yes, Answer::No},
       "» не совпадают со словами в окне",
       true,
       false,
       true},
      {"an error in the words: refused, not started",
       Folder::Empty,
       true,
       {Answer::Yes},
       "» нет списков in1.txt и in2.txt.",
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"in1.txt", "in2.txt", "words.txt"}) fs::remove(At(name));
    const char* in1 = nullptr;
    const char* in2 = nullptr;
    switch (c.folder) {
      case Folder::Empty:
        break;
      case Folder::TheWords:
        in1 = made1.c_str();
        in2 = made2.c_str();
        break;
      case Folder::OnlyIn1:
        in1 = made1.c_str();
        break;
      case Folder::OtherWords:
        in1 = "old1\r\n";
        in2 = "old2\r\n";
        break;
    }
    if (in1) Write("in1.txt", in1);
    if (in2) Write("in2.txt", in2);
    teacher_ = {};
    system_ = {};
    TeacherSession& session = Start();
    std::string words = TenWordsText();
    if (c.errors) words.replace(words.find("чугун"), std::string("чугун").size(), "кот");
    session.Edit(words);
    EXPECT_EQ(Peer{session}.ListsMatchWords(), c.folder == Folder::TheWords);
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    session.StartDrill();
    EXPECT_TRUE(teacher_.answers.empty());
    if (*c.question) {
      ASSERT_FALSE(teacher_.asked.empty());
      const std::string question = lists::Say(teacher_.asked[0]).text;
      EXPECT_TRUE(Contains(question, "«" + dir_ + c.question)) << question;
      EXPECT_TRUE(Contains(question, "«Да» — сделать списки и открыть тренажёр")) << question;
      EXPECT_TRUE(Contains(question, "«Нет» — открыть тренажёр со списками как есть"));
      EXPECT_TRUE(Contains(question, "«Отмена» — не открывать тренажёр"));
      EXPECT_EQ(LatinLetters(question, {dir_, "in1.txt", "in2.txt"}), "") << question;
    } else {
      EXPECT_TRUE(teacher_.asked.empty());
    }
    ASSERT_EQ(system_.started.size(), c.started ? 1u : 0u);
    const auto* oldLists = teacher_.Told<lists::tell::DrillOnOldLists>();
    EXPECT_EQ(oldLists != nullptr, c.toldOldLists);
    if (oldLists) {
      EXPECT_EQ(lists::Say(teacher_.told[0]).text,
                "Тренажёр откроется со списками, которые уже были в папке «" + dir_ +
                    "»: они сделаны не из слов в окне.");
    }
    if (c.started) {
      EXPECT_EQ(system_.started[0].program, Utf8Of(FsPath(program_) / lists::kDrillProgram));
      EXPECT_EQ(system_.started[0].folder, dir_);
    }
    EXPECT_EQ(Read("in1.txt"), c.made ? made1 : in1 ? in1 : "");
    EXPECT_EQ(Read("in2.txt"), c.made ? made2 : in2 ? in2 : "");
  }
}

// The window writes nothing over a file it reads, under whatever name the
// dialog gives it: the words' own file (cards), the lists they are made into
// and their rescue copy (saving), a words file that is the folder's in1.txt
// (making the lists). Each is refused in Russian, and every file stays.
TEST_F(TeacherSessionTest, NothingIsWrittenOverAFileItReads) {
  const std::string ten = TenWordsText();
  const std::string lists1 =
      testing_support::ListFile(testing_support::Gapped(testing_support::TenMarkedWords()));
  struct Case {
    const char* what;
    std::string words;  // the words file opened, "" for none
    std::function<bool(TeacherSession&)> flow;
    std::string box;   // what the teacher is told
    std::string kept;  // the file that stays as it was
  };
  const std::vector<Case> cases{
      {"cards over the words", "w.txt",
       [&](TeacherSession& s) {
         teacher_.choices.push_back(Picked(Path("./w.txt")));
         return s.Cards();
       },
       "Карточки не сохранены", "w.txt"},
      {"saved as the folder's in1.txt", "w.txt",
       [&](TeacherSession& s) {
         teacher_.choices.push_back(Picked(Path("./in1.txt")));
         return s.SaveAs();
       },
       "Слова не сохранены", "in1.txt"},
      {"saved as their rescue copy", "w.txt",
       [&](TeacherSession& s) {
         teacher_.choices.push_back(Picked(Peer{s}.Document().KeptAt()));
         return s.SaveAs();
       },
       "Слова не сохранены", "w (не сохранено).txt"},
      {"lists made over the words", "./in1.txt", [&](TeacherSession& s) { return s.MakeLists(); },
       "Списки не записаны", "in1.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_.reset();  // its rescue copy's claim goes with it
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove_all(entry.path());
    teacher_ = {};
    Write("in1.txt", c.words == "./in1.txt" ? ten : lists1);
    Write("w.txt", ten);
    TeacherSession& session = Start();
    ASSERT_TRUE(Peer{session}.OpenFile(Path(c.words)));
    // Unsaved words, kept in their rescue copy.
    session.Edit(session.Text() + "шина\r\n");
    session.Unsaved().RescueDue();
    ASSERT_FALSE(Peer{session}.Document().KeptAt().empty());
    const std::string before = Read(c.kept);
    EXPECT_FALSE(c.flow(session));
    ASSERT_EQ(teacher_.told.size(), 1u);
    const std::string box = lists::Say(teacher_.told[0]).text;
    EXPECT_TRUE(Contains(box, c.box)) << box;
    EXPECT_TRUE(Contains(box, "это тот же файл, что и список слов") ||
                Contains(box, "который программа пишет сама"))
        << box;
    EXPECT_EQ(Read(c.kept), before);
    EXPECT_EQ(Read(c.words), ten);
    EXPECT_TRUE(session.Modified());
  }
}

TEST_F(TeacherSessionTest, ADrillThatDoesNotStartIsExplained) {
  system_.startResult = lists::kFileNotFound;
  TeacherSession& session = Start();
  session.StartDrill();
  ASSERT_EQ(system_.started.size(), 1u);
  const auto* told = teacher_.Told<lists::tell::DrillNotStarted>();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->code, lists::kFileNotFound);
  const std::string text = lists::Say(teacher_.told[0]).text;
  EXPECT_EQ(text.rfind("Тренажёр не запущен: нет файла «", 0), 0u) << text;
  EXPECT_EQ(LatinLetters(text, {told->drill, dir_, "zhishi-lists.exe", "Zhishi.exe"}), "") << text;
}

// ---- Cards

TEST_F(TeacherSessionTest, CardsByEveryAnswer) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;  // lines after the ten words
    int variants;                    // as the teacher sets them, before the range is kept
    Chosen chosen;
    std::vector<Answer> answers;  // to opening the document
    long documentResult;
    bool saved;
    const char* box;  // the message told after, "" for none
  };
  const Case cases[] = {
      {"one variant, not opened", {"кот"}, 1, Picked("карточки.rtf"), {Answer::No}, 42, true, ""},
      {"three variants, opened", {}, 3, Picked("к.rtf"), {Answer::Yes}, 42, true, ""},
      {"nine variants: as many as there may be",
       {},
       9,
       Picked("к.rtf"),
       {Answer::No},
       42,
       true,
       ""},
      {"no variants: one", {}, 0, Picked("к.rtf"), {Answer::No}, 42, true, ""},
      {"opened, but no program for it",
       {},
       1,
       Picked("к.rtf"),
       {Answer::Yes},
       31,
       true,
       "Документ «"},
      {"the dialog cancelled", {}, 1, Cancelled(), {}, 0, false, ""},
      {"the dialog failed",
       {},
       1,
       FailedWith(0xFFFF),
       {},
       0,
       false,
       "Окно «Сохранить карточки для печати» не открылось: система не смогла его показать.\n\n"
       "Карточки не сохранены."},
      {"a folder that is not there",
       {},
       1,
       Picked("нет/к.rtf"),
       {},
       0,
       false,
       "Карточки не сохранены.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove_all(entry.path());
    teacher_ = {};
    system_ = {};
    system_.documentResult = c.documentResult;
    TeacherSession& session = Start();
    std::string words = TenWordsText();
    for (const std::string& line : c.extra) words += line + "\r\n";
    session.Edit(words);
    session.SetVariants(c.variants);
    const int variants = std::clamp(c.variants, 1, lists::kMaxVariants);
    EXPECT_EQ(session.Variants(), variants);
    Script(c.answers, {&c.chosen, 1});
    EXPECT_EQ(session.Cards(), c.saved);
    ASSERT_EQ(teacher_.dialogs.size(), 1u);
    EXPECT_EQ(teacher_.dialogs[0].dialog, Dialog::Cards);
    EXPECT_EQ(teacher_.dialogs[0].name, "карточки.rtf");
    EXPECT_EQ(teacher_.asked.size(), c.answers.size());
    if (c.saved) {
      const std::string doc = ReadBytes(At(*c.chosen.path));
      EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
      EXPECT_NE(doc.find(lists::RtfText("1. ж___раф")), std::string::npos);
      EXPECT_EQ(doc.find(lists::RtfText("кот")), std::string::npos);
      if (variants > 1) {
        EXPECT_NE(doc.find(lists::RtfText("Вариант " + std::to_string(variants))),
                  std::string::npos);
      }
      EXPECT_EQ(doc.find(lists::RtfText("Вариант " + std::to_string(variants + 1))),
                std::string::npos);
      const std::string question = lists::Say(teacher_.asked.at(0)).text;
      const std::string summary = c.extra.empty() ? variants == 1 ? "10 слов."
                                                    : variants == 3 ? "10 слов, 3 варианта."
                                                                    : "10 слов, 4 варианта."
                                                  : "10 слов; не вошло 1 слово с ошибками:\n";
      EXPECT_EQ(
          question.rfind("Карточки сохранены в файл «" + Path(*c.chosen.path) + "»: " + summary, 0),
          0u)
          << question;
      if (!c.extra.empty()) {
        EXPECT_TRUE(Contains(question, "строка 11: ошибка: «кот»")) << question;
      }
      EXPECT_TRUE(Contains(question, "\n\nОткрыть документ, чтобы посмотреть и напечатать его?"));
    }
    EXPECT_EQ(system_.documents.size(),
              !c.answers.empty() && c.answers[0] == Answer::Yes ? 1u : 0u);
    ASSERT_EQ(teacher_.told.size(), *c.box ? 1u : 0u);
    if (*c.box) {
      const std::string text = lists::Say(teacher_.told[0]).text;
      EXPECT_EQ(text.rfind(c.box, 0), 0u) << text;
    }
  }
}

TEST_F(TeacherSessionTest, CardsAreRefusedWithoutASoundWordBeforeAnyDialog) {
  struct Case {
    const char* what;
    std::string words;
    const char* box;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"no words", "", "Карточки не сделаны: в списке нет ни одного слова", {}},
      {"only words with errors",
       "кот\r\nшуло\r\n",
       "Карточки не сделаны: ни одно слово не обходится без ошибок",
       {"строка 1: ошибка: «кот»", "строка 2: ошибка: «ш...ло»"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    teacher_ = {};
    TeacherSession& session = Start();
    session.Edit(c.words);
    EXPECT_FALSE(session.Cards());
    EXPECT_TRUE(teacher_.dialogs.empty());
    ASSERT_EQ(teacher_.told.size(), 1u);
    const std::string text = lists::Say(teacher_.told[0]).text;
    EXPECT_EQ(text.rfind(c.box, 0), 0u) << text;
    for (const char* line : c.lines) EXPECT_TRUE(Contains(text, line)) << text;
  }
  EXPECT_TRUE(Names() == std::set<std::string>{"program"});
}

// ---- No flow ends in silence

// Every flow a button starts, in a folder where each of its questions comes
// up: with Enter (the box's default answer) at every question, then in turn
// every other answer its box offers at each of them. Whatever the path, the
// teacher sees what came of it: a box, a dialog, the drill, a document, lists
// written, the words saved or replaced, the window closed; or nothing at
// all, after their own «Отмена».
TEST_F(TeacherSessionTest, NoFlowEndsInSilence) {
  struct Flow {
    const char* what;
    std::function<bool(TeacherSession&)> run;  // true: the window may close
  };
  const Flow flows[] = {
      {"open", [](TeacherSession& s) { return s.Open(), false; }},
      {"save", [](TeacherSession& s) { return s.Save(), false; }},
      {"save as", [](TeacherSession& s) { return s.SaveAs(), false; }},
      {"make lists", [](TeacherSession& s) { return s.MakeLists(), false; }},
      {"check lists", [](TeacherSession& s) { return s.CheckChosenFolder(), false; }},
      {"choose the folder", [](TeacherSession& s) { return s.ChooseFolder(), false; }},
      {"cards", [](TeacherSession& s) { return s.Cards(), false; }},
      {"the drill", [](TeacherSession& s) { return s.StartDrill(), false; }},
      {"close", [](TeacherSession& s) { return s.CloseQuery(); }},
  };
  const std::string in1 = "ж...раф\r\n", in2 = "жираф\r\n";
  // One path: its answers, Enter after them; what was asked, and what the teacher saw.
  struct Walked {
    std::vector<Answer> answers;
    std::vector<lists::Box> asked;
    bool seen = false;
  };
  auto walk = [&](const Flow& flow, std::vector<Answer> given) {
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove_all(entry.path());
    // A words file with changes, other lists in the folder, another file to open.
    Write("words.txt", "жираф\r\n");
    Write("in1.txt", in1);
    Write("in2.txt", in2);
    Write("другие.txt", "шило\r\n");
    teacher_ = {};
    system_ = {};
    TeacherSession& session = Start();
    session.Edit(TenWordsText());
    teacher_.replaced = 0;  // the words file opened at the start
    Walked path;
    std::size_t next = 0;
    teacher_.whileAsked = [&] {
      const lists::Box box = lists::Say(teacher_.asked.back());
      path.asked.push_back(box);
      const Answer enter = box.noByDefault ? Answer::No : Answer::Yes;
      const Answer answer = next < given.size() ? given[next] : enter;
      ++next;
      path.answers.push_back(answer);
      teacher_.answers = {answer};
    };
    teacher_.choosing = [&](const lists::Choice& choice) {
      switch (choice.dialog) {
        case Dialog::Open:
          return Picked(Path("другие.txt"));
        case Dialog::Save:
          return Picked(Path("words.txt"));
        case Dialog::Cards:
          return Picked(Path("карточки.rtf"));
        case Dialog::ListsFolder:
        case Dialog::CheckFolder:
          break;
      }
      return Picked(dir_);
    };
    const bool closed = flow.run(session);
    const bool written = Read("in1.txt") != in1 || Read("in2.txt") != in2;
    // Saved: the window's file line loses its «(изменён)».
    const bool saved = !session.Modified();
    path.seen = closed || written || saved || teacher_.replaced > 0 || !teacher_.told.empty() ||
                !teacher_.dialogs.empty() || !system_.started.empty() ||
                !system_.documents.empty() ||
                (!path.answers.empty() && path.answers.back() == Answer::Cancel);
    return path;
  };
  for (const Flow& flow : flows) {
    // The paths still to walk, each the answers that differ from Enter at its end.
    std::vector<std::vector<Answer>> todo = {{}};
    int walked = 0;
    while (!todo.empty()) {
      const std::vector<Answer> given = todo.back();
      todo.pop_back();
      const Walked path = walk(flow, given);
      ++walked;
      std::string trace = flow.what;
      for (std::size_t i = 0; i < path.answers.size(); ++i)
        trace += std::string(i < given.size() ? " / " : " / Enter: ") +
                 (path.answers[i] == Answer::Yes  ? "Да"
                  : path.answers[i] == Answer::No ? "Нет"
                                                  : "Отмена");
      SCOPED_TRACE(trace);
      EXPECT_TRUE(path.seen) << "ends in silence after: "
                             << (path.asked.empty() ? "no question" : path.asked.back().text);
      // Every other answer, at each question answered with Enter.
      for (std::size_t i = given.size(); i < path.answers.size(); ++i) {
        const lists::Box& box = path.asked[i];
        std::vector<Answer> offered = {Answer::Yes, Answer::No};
        if (box.buttons == lists::Box::Buttons::YesNoCancel) offered.push_back(Answer::Cancel);
        for (Answer other : offered) {
          if (other == path.answers[i]) continue;
          std::vector<Answer> branch(path.answers.begin(), path.answers.begin() + i);
          branch.push_back(other);
          todo.push_back(branch);
        }
      }
    }
    EXPECT_GT(walked, 0) << flow.what;
  }
}

TEST_F(TeacherSessionTest, ADocumentTheSystemCannotOpenIsNamed) {
  system_.documentResult = 31;  // no program for it
  TeacherSession& session = Start();
  EXPECT_FALSE(Peer{session}.OpenDocument(Path("нет.rtf")));
  ASSERT_EQ(teacher_.told.size(), 1u);
  const std::string text = lists::Say(teacher_.told[0]).text;
  EXPECT_EQ(text.rfind("Документ «" + Path("нет.rtf") + "» не открыт: ", 0), 0u) << text;
  system_.documentResult = 42;
  EXPECT_TRUE(Peer{session}.OpenDocument(Path("есть.rtf")));
  EXPECT_EQ(teacher_.told.size(), 1u);
}

// ---- The catalogue

// Every box the session can show speaks Russian outside the names it gives,
// with the buttons its question names.
TEST(TeacherSays, EveryBoxReadsInRussianWithItsButtons) {
  using B = lists::Box::Buttons;
  const lists::Finding finding{"слова", 3, lists::FindingKind::FileExists, "ошибка"};
  struct Case {
    const char* what;
    lists::Box box;
    B buttons;
  };
  const Case cases[] = {
      {"save changes", lists::Say(lists::ask::SaveChanges{"мои слова.txt"}), B::YesNoCancel},
      {"replace lists", lists::Say(lists::ask::ReplaceLists{"/п"}), B::YesNo},
      {"make first", lists::Say(lists::ask::MakeListsFirst{"/п", true, false}), B::YesNoCancel},
      {"open cards", lists::Say(lists::ask::OpenCards{"/к.rtf", "10 слов", {finding}}), B::YesNo},
      {"take rescued", lists::Say(lists::ask::TakeRescued{"р.txt", "с.txt"}), B::YesNo},
      {"not opened",
       lists::Say(lists::tell::FileNotOpened{"/ф", testing_support::SystemFailure(2)}), B::Ok},
      {"not saved",
       lists::Say(lists::tell::WordsNotSaved{"/ф", testing_support::SystemFailure(2), ""}), B::Ok},
      {"dialog", lists::Say(lists::tell::DialogFailed{Dialog::Cards, 0xFFFF, "/п"}), B::Ok},
      {"refused", lists::Say(lists::tell::ListsRefused{1, {finding}}), B::Ok},
      {"not written", lists::Say(lists::tell::ListsNotWritten{"/п", {finding}}), B::Ok},
      {"kept", lists::Say(lists::tell::ListsKept{"/п"}), B::Ok},
      {"drill on old lists", lists::Say(lists::tell::DrillOnOldLists{"/п"}), B::Ok},
      {"made", lists::Say(lists::tell::ListsMade{10, "/п", lists::LessonFolder{}, "с.txt"}), B::Ok},
      {"checked", lists::Say(lists::tell::FolderChecked{"/п", 10, {finding}}), B::Ok},
      {"no words", lists::Say(lists::tell::NoWordsForCards{}), B::Ok},
      {"no sound word", lists::Say(lists::tell::NoSoundWordForCards{{finding}}), B::Ok},
      {"cards not saved", lists::Say(lists::tell::CardsNotSaved{{finding}}), B::Ok},
      {"document", lists::Say(lists::tell::DocumentNotOpened{31, "/к.rtf"}), B::Ok},
      {"drill", lists::Say(lists::tell::DrillNotStarted{5, "/п/Zhishi.exe", "/п"}), B::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.box.text.empty());
    EXPECT_EQ(c.box.buttons, c.buttons);
    EXPECT_EQ(LatinLetters(c.box.text, {"in1.txt", "in2.txt", "Zhishi.exe", ".rtf", ".txt",
                                        "Windows", "Word", "LibreOffice Writer"}),
              "")
        << c.box.text;
  }
  for (Dialog d :
       {Dialog::Open, Dialog::Save, Dialog::ListsFolder, Dialog::CheckFolder, Dialog::Cards}) {
    EXPECT_FALSE(lists::SayDialog(d).title.empty());
  }
  // The cards dialog offers file types only: the variants are the window's.
  EXPECT_EQ(lists::SayDialog(Dialog::Cards).filter, "Карточки для печати (*.rtf)|*.rtf|");
}

// Why a dialog failed, for each kind of failure the system reports, by the
// values of the Windows headers.
TEST(TeacherSays, EveryDialogFailureReadsInRussian) {
  struct Case {
    long error;
    const char* text;  // nullptr: anything in Russian
  };
  const Case cases[] = {
      {0xFFFF, "система не смогла его показать"},
      {0x0009, "не хватило памяти"},
      {0x3002, "имя файла или папки в нём недопустимо"},
      {0x3003, "путь к файлу слишком длинный"},
      {static_cast<long>(static_cast<std::int32_t>(0x8007000E)), "не хватило памяти"},
      {static_cast<long>(static_cast<std::int32_t>(0x800401F0)),
       "окно выбора папки недоступно в этой системе"},
      {static_cast<long>(static_cast<std::int32_t>(0x80040154)),
       "окно выбора папки недоступно в этой системе"},
      {static_cast<long>(static_cast<std::int32_t>(0x80070005)), nullptr},
      {0x7777, nullptr},
      {static_cast<long>(static_cast<std::int32_t>(0x80004005)), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const std::string text = lists::DialogErrorText(c.error);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(LatinLetters(text), "") << text;
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
  }
  EXPECT_EQ(lists::DialogErrorText(static_cast<long>(static_cast<std::int32_t>(0x80070005))),
            lists::SystemErrorText(lists::kAccessDenied));
#ifdef _WIN32
  // The values above are those of the headers.
  EXPECT_EQ(lists::DialogErrorText(CDERR_DIALOGFAILURE), "система не смогла его показать");
  EXPECT_EQ(lists::DialogErrorText(CDERR_MEMALLOCFAILURE), "не хватило памяти");
  EXPECT_EQ(lists::DialogErrorText(FNERR_INVALIDFILENAME), "имя файла или папки в нём недопустимо");
  EXPECT_EQ(lists::DialogErrorText(FNERR_BUFFERTOOSMALL), "путь к файлу слишком длинный");
  EXPECT_EQ(lists::DialogErrorText(E_OUTOFMEMORY), "не хватило памяти");
  EXPECT_EQ(lists::DialogErrorText(CO_E_NOTINITIALIZED),
            "окно выбора папки недоступно в этой системе");
  EXPECT_EQ(lists::DialogErrorText(REGDB_E_CLASSNOTREG),
            "окно выбора папки недоступно в этой системе");
  EXPECT_EQ(lists::DialogErrorText(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)),
            lists::SystemErrorText(ERROR_ACCESS_DENIED));
#endif
}

}  // namespace
