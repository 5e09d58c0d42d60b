// The teachers' tool without its window: every flow behind the buttons and
// the promise about unsaved words, against a teacher who answers from a
// script and a system that records what it was asked to do.
#include "lists/library/teacher_session.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <cderr.h>
#endif

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "drill/list_rules.h"
#include "fixtures.h"
#include "lists/library/cards.h"
#include "lists/library/check_lists.h"
#include "lists/library/system_errors.h"
#include "lists/library/text.h"
#include "support/sample_words.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lists::Answer;
using lists::Chosen;
using lists::Dialog;
using lists::TeacherSession;
using lists_testing::kBom;
using lists_testing::ReadBytes;

std::string U8(const std::wstring& text) {
  return lists::ToUtf8(std::u32string(text.begin(), text.end()));
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The Latin letters of a text outside the names it gives.
std::string LatinLetters(std::string text, const std::vector<std::string>& names = {}) {
  for (const std::string& name : names)
    for (std::size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;)
      text.erase(at, name.size());
  std::string latin;
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) latin += c;
  return latin;
}

// A teacher who answers from a script: each question takes the next answer,
// each dialog the next choice; running out of either fails the test.
class ScriptedTeacher : public lists::Teacher {
 public:
  std::deque<Answer> answers;
  std::deque<Chosen> choices;
  std::vector<lists::Question> asked;
  std::vector<lists::Message> told;
  std::vector<lists::Choice> dialogs;
  int replaced = 0;
  std::function<void()> whileAsked;  // what else happens while a question is open

  Answer Ask(const lists::Question& question) override {
    asked.push_back(question);
    if (whileAsked) whileAsked();
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << lists::Say(question).text;
      return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(const lists::Message& message) override { told.push_back(message); }
  Chosen Choose(const lists::Choice& choice) override {
    dialogs.push_back(choice);
    if (choices.empty()) {
      ADD_FAILURE() << "unexpected dialog: " << lists::SayDialog(choice.dialog).title;
      return Chosen();
    }
    Chosen chosen = choices.front();
    choices.pop_front();
    return chosen;
  }
  void WordsReplaced() override { ++replaced; }

  // What the teacher read, box by box.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& q : asked) texts.push_back(lists::Say(q).text);
    for (const auto& m : told) texts.push_back(lists::Say(m).text);
    return texts;
  }
  template <class T>
  const T* Told(std::size_t i = 0) const {
    return i < told.size() ? std::get_if<T>(&told[i]) : nullptr;
  }
};

class RecordingSystem : public lists::System {
 public:
  struct Started {
    std::string program, folder;
  };
  std::vector<Started> started;
  int startResult = 0;
  std::vector<std::string> documents;
  long documentResult = 42;         // opened
  std::vector<std::string> events;  // "hold", "release", "timer", "stop"

  int Start(const std::string& program, const std::string& folder) override {
    started.push_back({program, folder});
    return startResult;
  }
  long OpenDocument(const std::string& path) override {
    documents.push_back(path);
    return documentResult;
  }
  void HoldEnd(const std::string&) override { events.push_back("hold"); }
  void ReleaseEnd() override { events.push_back("release"); }
  void StartRescueTimer(unsigned) override { events.push_back("timer"); }
  void StopRescueTimer() override { events.push_back("stop"); }
};

// Paths in UTF-8 both ways, as the tool names files: std::filesystem takes a
// narrow string in the ANSI code page on Windows.
fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
// The names in the current folder.
std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.insert(Utf8Of(entry.path().filename()));
  return names;
}

Chosen Picked(const std::string& path, int kind = 1) {
  Chosen chosen;
  chosen.path = path;
  chosen.kind = kind;
  return chosen;
}
Chosen Cancelled() {
  return Chosen();
}
Chosen FailedWith(long error) {
  Chosen chosen;
  chosen.error = error;
  return chosen;
}

std::string TenWordsText() {
  std::string text;
  for (const std::wstring& w : testing_support::Spelled(testing_support::TenMarkedWords()))
    text += U8(w) + "\r\n";
  return text;
}

class TeacherSessionTest : public testing::Test {
 protected:
  TeacherSessionTest()
      : dir_(Utf8Of(scratch_.Path())), program_(Utf8Of(scratch_.Path() / "program")) {
    fs::create_directory(FsPath(program_));
  }

  // The session in the scratch folder, started as the window starts it.
  TeacherSession& Start() {
    session_.emplace(teacher_, system_, lists::Places{program_ + "/zhishi-lists", dir_, ""});
    session_->Start();
    return *session_;
  }
  std::string Path(const std::string& name) const { return Utf8Of(At(name)); }
  fs::path At(const std::string& name) const { return FsPath(dir_) / FsPath(name); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(At(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadBytes(At(name)); }
  std::string FolderArg() const { return Utf8Of(FsPath(dir_) / ""); }
  // Types a line at the end of the words, as the window hands every keystroke on.
  void Type(const std::string& more) { session_->Edit(session_->Text() + more); }

  testing_support::ScratchDir scratch_;
  const std::string dir_, program_;
  ScriptedTeacher teacher_;
  RecordingSystem system_;
  std::optional<TeacherSession> session_;
};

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
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    for (Chosen chosen : c.choices) {
      if (chosen.path) chosen.path = Path(*chosen.path);
      teacher_.choices.push_back(chosen);
    }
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
    EXPECT_TRUE(session.OpenFile(Path("words.txt")));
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
      ASSERT_TRUE(session.OpenFile(Utf8Of(ready / FsPath("2 ча-ща.txt"))));
    }
    Type("чудо");
    const std::string typed = session.Text();
    for (Chosen chosen : c.choices) {
      if (chosen.path) chosen.path = Path(*chosen.path);
      teacher_.choices.push_back(chosen);
    }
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
    session.GiveUp();
  }
}

// Where the dialogs open: the ready lists until a list of the teacher's is
// open, then the lists folder; Save beside the words file.
TEST_F(TeacherSessionTest, TheDialogsStartWhereTheTeachersListsAre) {
  const fs::path ready = FsPath(program_) / FsPath(lists::kReadyListsFolder);
  fs::create_directories(ready);
  std::ofstream(ready / FsPath("2 ча-ща.txt"), std::ios::binary) << "чаща\r\n";
  std::ofstream(FsPath(program_) / "words.txt", std::ios::binary) << "чаща\r\n";
  fs::create_directory(At("уроки"));
  Write("уроки/мои.txt", "щука\r\n");
  TeacherSession& session = Start();
  EXPECT_EQ(session.OpenFolder(), Utf8Of(ready));
  EXPECT_EQ(session.SaveFolder(), dir_);
  ASSERT_TRUE(session.OpenFile(Utf8Of(ready / FsPath("2 ча-ща.txt"))));
  EXPECT_TRUE(session.IsReadyList(session.Path()));
  EXPECT_EQ(session.OpenFolder(), Utf8Of(ready));
  EXPECT_EQ(session.SaveFolder(), dir_);
  ASSERT_TRUE(session.OpenFile(Utf8Of(FsPath(program_) / "words.txt")));
  EXPECT_EQ(session.OpenFolder(), Utf8Of(ready));  // the package's sample words
  ASSERT_TRUE(session.OpenFile(Path("уроки/мои.txt")));
  EXPECT_FALSE(session.IsReadyList(session.Path()));
  EXPECT_EQ(session.OpenFolder(), dir_);
  EXPECT_EQ(session.SaveFolder(), Path("уроки"));
}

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
      {"lists there, No", false, Folder::OldLists, {Answer::No}, false, ""},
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
    ASSERT_TRUE(session.OpenFile(Path("words.txt")));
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
  session.SetFolder(program_);
  ASSERT_TRUE(session.MakeLists());
  const auto* own = teacher_.Told<lists::tell::ListsMade>();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->lesson);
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
      {"other words, Yes, No to replacing",
       Folder::OtherWords,
       false,
       {Answer::Yes, Answer::No},
       "» не совпадают со словами в окне",
       false,
       false},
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
    EXPECT_EQ(session.ListsMatchWords(), c.folder == Folder::TheWords);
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
    if (c.started) {
      EXPECT_EQ(system_.started[0].program, Utf8Of(FsPath(program_) / lists::kDrillProgram));
      EXPECT_EQ(system_.started[0].folder, dir_);
    }
    EXPECT_EQ(Read("in1.txt"), c.made ? made1 : in1 ? in1 : "");
    EXPECT_EQ(Read("in2.txt"), c.made ? made2 : in2 ? in2 : "");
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
    Chosen chosen;
    std::vector<Answer> answers;  // to opening the document
    long documentResult;
    bool saved;
    const char* box;  // the message told after, "" for none
  };
  const Case cases[] = {
      {"one variant, not opened", {"кот"}, Picked("карточки.rtf"), {Answer::No}, 42, true, ""},
      {"three variants, opened", {}, Picked("к.rtf", 3), {Answer::Yes}, 42, true, ""},
      {"opened, but no program for it", {}, Picked("к.rtf"), {Answer::Yes}, 31, true, "Документ «"},
      {"the dialog cancelled", {}, Cancelled(), {}, 0, false, ""},
      {"the dialog failed",
       {},
       FailedWith(0xFFFF),
       {},
       0,
       false,
       "Окно «Сохранить карточки для печати» не открылось: система не смогла его показать.\n\n"
       "Карточки не сохранены."},
      {"a folder that is not there",
       {},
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
    Chosen chosen = c.chosen;
    if (chosen.path) chosen.path = Path(*chosen.path);
    teacher_.choices = {chosen};
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(session.Cards(), c.saved);
    ASSERT_EQ(teacher_.dialogs.size(), 1u);
    EXPECT_EQ(teacher_.dialogs[0].dialog, Dialog::Cards);
    EXPECT_EQ(teacher_.dialogs[0].name, "карточки.rtf");
    EXPECT_EQ(teacher_.asked.size(), c.answers.size());
    if (c.saved) {
      const std::string doc = ReadBytes(FsPath(*chosen.path));
      EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
      EXPECT_NE(doc.find(lists::RtfText("1. ж___раф")), std::string::npos);
      EXPECT_EQ(doc.find(lists::RtfText("кот")), std::string::npos);
      if (c.chosen.kind > 1) {
        EXPECT_NE(doc.find(lists::RtfText("Вариант " + std::to_string(c.chosen.kind))),
                  std::string::npos);
      }
      EXPECT_EQ(doc.find(lists::RtfText("Вариант " + std::to_string(c.chosen.kind + 1))),
                std::string::npos);
      const std::string question = lists::Say(teacher_.asked.at(0)).text;
      const std::string summary = c.extra.empty()
                                      ? c.chosen.kind == 1 ? "10 слов." : "10 слов, 3 варианта."
                                      : "10 слов; не вошло 1 слово с ошибками:\n";
      EXPECT_EQ(question.rfind("Карточки сохранены в файл «" + *chosen.path + "»: " + summary, 0),
                0u)
          << question;
      if (!c.extra.empty()) {
        EXPECT_TRUE(Contains(question, "строка 11: «кот»")) << question;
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
       {"строка 1: «кот»", "строка 2: «ш...ло»"}},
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

// ---- Unsaved words

// Every answer to the question before closing, with a words file and
// without one, and a save that fails.
TEST_F(TeacherSessionTest, TheQuestionBeforeClosing) {
  struct Case {
    const char* what;
    bool wordsFile;
    bool changed;
    std::vector<Answer> answers;
    std::vector<Chosen> choices;
    bool closes;
    std::string saved;  // words.txt afterwards, "" for none
  };
  const std::string typed = kBom + "жираф\r\nчаща";
  const Case cases[] = {
      {"unchanged", true, false, {}, {}, true, "жираф\r\n"},
      {"changed, Cancel keeps the window", true, true, {Answer::Cancel}, {}, false, "жираф\r\n"},
      {"changed, No closes without saving", true, true, {Answer::No}, {}, true, "жираф\r\n"},
      {"changed, Yes saves, then closes", true, true, {Answer::Yes}, {}, true, typed},
      {"no file, Yes, a name chosen",
       false,
       true,
       {Answer::Yes},
       {Picked("words.txt")},
       true,
       kBom + "чаща"},
      {"no file, Yes, the dialog cancelled", false, true, {Answer::Yes}, {Cancelled()}, false, ""},
      {"no file, Yes, the dialog failed",
       false,
       true,
       {Answer::Yes},
       {FailedWith(0xFFFF)},
       false,
       ""},
      {"no file, Yes, the file cannot be written",
       false,
       true,
       {Answer::Yes},
       {Picked("нет/words.txt")},
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(At("words.txt"));
    if (c.wordsFile) Write("words.txt", "жираф\r\n");
    teacher_ = {};
    system_ = {};
    TeacherSession& session = Start();
    if (c.changed) Type(c.wordsFile ? "чаща" : "чаща");
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    for (Chosen chosen : c.choices) {
      if (chosen.path) chosen.path = Path(*chosen.path);
      teacher_.choices.push_back(chosen);
    }
    EXPECT_EQ(session.CloseQuery(), c.closes);
    ASSERT_EQ(teacher_.asked.size(), c.answers.size());
    if (!c.answers.empty()) {
      const lists::Box box = lists::Say(teacher_.asked[0]);
      EXPECT_EQ(box.text, "Сохранить изменения?");
      EXPECT_EQ(box.buttons, lists::Box::Buttons::YesNoCancel);
    }
    EXPECT_EQ(Read("words.txt"), c.saved);
    EXPECT_EQ(session.Modified(), c.changed && !(c.closes && c.answers[0] == Answer::Yes));
    // Closed, nothing holds the session's end up any longer.
    EXPECT_EQ(session.BlockReason().empty(), c.closes || !c.changed);
    EXPECT_EQ(system_.events.empty() || system_.events.back() == "release", c.closes || !c.changed);
  }
}

TEST_F(TeacherSessionTest, ASecondCloseWaitsForTheAnswerToTheFirst) {
  TeacherSession& session = Start();
  Type("жираф");
  bool second = true;
  teacher_.whileAsked = [&] { second = session.CloseQuery(); };
  teacher_.answers = {Answer::Cancel};
  EXPECT_FALSE(session.CloseQuery());
  EXPECT_FALSE(second);
  EXPECT_EQ(teacher_.asked.size(), 1u);
  EXPECT_EQ(session.Text(), "жираф");
  // Answered, the next close asks again.
  teacher_.whileAsked = nullptr;
  teacher_.answers = {Answer::No};
  EXPECT_TRUE(session.CloseQuery());
  EXPECT_EQ(teacher_.asked.size(), 2u);
}

// Sign-out and shut-down are held from the first unsaved change, however the
// window is shown, and let go when the words are saved, typed back or given up.
TEST_F(TeacherSessionTest, TheEndIsHeldFromTheFirstChangeUntilSavedOrGivenUp) {
  struct Case {
    const char* what;
    void (*settle)(TeacherSession&);
    bool unsaved;  // the words are still unsaved: the window closes with them
  };
  const Case cases[] = {
      {"saved", [](TeacherSession& s) { ASSERT_TRUE(s.Save()); }, false},
      {"typed back", [](TeacherSession& s) { s.Edit("жираф\r\n"); }, false},
      {"given up", [](TeacherSession& s) { s.GiveUp(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("words.txt", "жираф\r\n");
    system_ = {};
    TeacherSession& session = Start();
    EXPECT_TRUE(system_.events.empty());
    EXPECT_EQ(session.BlockReason(), "");
    Type("ч");
    EXPECT_EQ(system_.events, (std::vector<std::string>{"timer", "hold"}));
    EXPECT_EQ(session.BlockReason(),
              "Слова в окне «Списки слов для тренажёра» не сохранены. Вернитесь в окно и "
              "сохраните их или откажитесь от них");
    EXPECT_EQ(LatinLetters(session.BlockReason()), "");
    // Typing on neither holds again nor puts the copy off.
    Type("а");
    Type("щ");
    EXPECT_EQ(system_.events.size(), 2u);
    c.settle(session);
    EXPECT_EQ(system_.events, (std::vector<std::string>{"timer", "hold", "stop", "release"}));
    EXPECT_EQ(session.BlockReason(), "");
    EXPECT_EQ(session.QueryEnd(false), !c.unsaved);
  }
}

// The rescue copy: written when the timer runs out, not before; gone when
// the words are typed back as saved.
TEST_F(TeacherSessionTest, UnsavedWordsAreKeptWhenTheTimerRunsOut) {
  Write("words.txt", "жираф\r\n");
  TeacherSession& session = Start();
  const std::string rescue = "words (не сохранено).txt";
  Type("чаща");
  EXPECT_FALSE(fs::exists(At(rescue)));
  session.RescueDue();
  EXPECT_EQ(Read(rescue), kBom + "жираф\r\nчаща");
  EXPECT_EQ(Read("words.txt"), "жираф\r\n");
  // The next change starts the timer again.
  system_.events.clear();
  Type("!");
  EXPECT_EQ(system_.events, std::vector<std::string>{"timer"});
  session.Edit("жираф\r\n");
  EXPECT_FALSE(session.Modified());
  EXPECT_FALSE(fs::exists(At(rescue)));
}

// The session's end: the words are kept in their copy first, then the end is
// held unless it cannot wait; the teacher's file stays as saved.
TEST_F(TeacherSessionTest, ASessionThatEndsLeavesTheWordsInAFileBeside) {
  struct Case {
    const char* what;
    bool wordsFile;
    bool changed;
    void (*end)(TeacherSession&);
    bool allowed;        // what the query answered, when it was asked
    const char* rescue;  // "" when nothing is written
  };
  const Case cases[] = {
      {"unchanged: let go", true, false, [](TeacherSession& s) { EXPECT_TRUE(s.QueryEnd(false)); },
       true, ""},
      {"asked: held, kept", true, true, [](TeacherSession& s) { EXPECT_FALSE(s.QueryEnd(false)); },
       false, "words (не сохранено).txt"},
      {"one that cannot wait", true, true, [](TeacherSession& s) { EXPECT_TRUE(s.QueryEnd(true)); },
       true, "words (не сохранено).txt"},
      {"ended after all", true, true, [](TeacherSession& s) { s.EndSession(true); }, true,
       "words (не сохранено).txt"},
      {"no words file yet", false, true, [](TeacherSession& s) { s.EndSession(true); }, true,
       "слова (не сохранено).txt"},
      {"cancelled", true, true, [](TeacherSession& s) { s.EndSession(false); }, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove(entry.path());
    if (c.wordsFile) Write("words.txt", "жираф\r\n");
    TeacherSession& session = Start();
    if (c.changed) Type("чаща");
    c.end(session);
    std::set<std::string> expected{"program"};
    if (c.wordsFile) expected.insert("words.txt");
    if (*c.rescue) {
      // The copy, and the claim on it while this session lives.
      expected.insert(c.rescue);
      expected.insert("~$" + std::string(c.rescue).substr(0, std::strlen(c.rescue) - 4) + ".lock");
      EXPECT_EQ(Read(c.rescue), kBom + (c.wordsFile ? "жираф\r\nчаща" : "чаща"));
      EXPECT_EQ(session.Document().RescuePath(), Path(c.rescue));
    }
    EXPECT_EQ(Names(), expected);
    if (c.wordsFile) {
      EXPECT_EQ(Read("words.txt"), "жираф\r\n");
    }
    EXPECT_EQ(session.BlockReason().empty(), !c.changed);
    session.GiveUp();
  }
}

// At the next start the words left by a session's end are offered back as
// unsaved changes; saving them does away with their copy, and words the
// teacher turns down stay where they were.
TEST_F(TeacherSessionTest, WordsLeftAtASessionsEndAreOfferedAtTheNextStart) {
  struct Case {
    const char* what;
    const char* wordsFile;  // nullptr: no words.txt
    const char* rescue;
    const char* rescued;
    std::vector<Answer> answers;  // none: no question may come
  };
  const Case cases[] = {
      {"taken back", "жираф\r\n", "words (не сохранено).txt", "жираф\r\nчаща", {Answer::Yes}},
      {"turned down", "жираф\r\n", "words (не сохранено).txt", "жираф\r\nчаща", {Answer::No}},
      {"no words file yet", nullptr, "слова (не сохранено).txt", "чаща", {Answer::Yes}},
      {"the same as saved", "жираф\r\nчаща", "words (не сохранено).txt", "жираф\r\nчаща", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove(entry.path());
    if (c.wordsFile) Write("words.txt", c.wordsFile);
    Write(c.rescue, kBom + c.rescued);
    teacher_ = {};
    system_ = {};
    TeacherSession& session = Start();
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    const bool taken = !c.answers.empty() && c.answers[0] == Answer::Yes;
    EXPECT_EQ(session.OfferRescue(), taken);
    ASSERT_EQ(teacher_.asked.size(), c.answers.size());
    if (!c.answers.empty()) {
      const std::string text = lists::Say(teacher_.asked[0]).text;
      EXPECT_TRUE(Contains(text, std::string("«") + c.rescue + "»")) << text;
      EXPECT_TRUE(Contains(text, c.wordsFile ? "«Нет» — оставить «words.txt» как есть."
                                             : "«Нет» — не показывать их."))
          << text;
    }
    EXPECT_EQ(session.Text(), taken || !c.wordsFile ? (taken ? c.rescued : "") : c.wordsFile);
    EXPECT_EQ(session.Modified(), taken);
    // Taken, they are unsaved changes: the end is held at once.
    EXPECT_EQ(session.BlockReason().empty(), !taken);
    if (taken) {
      ASSERT_TRUE(session.SaveFile(Path("words.txt")));
      EXPECT_EQ(Read("words.txt"), kBom + c.rescued);
    }
    EXPECT_EQ(fs::exists(At(c.rescue)), !taken);
  }
}

// Two copies left of the same words (two windows ended by force, say): each
// is offered in turn until one is taken; a copy turned down outlives the
// edits, the rescue copy and the save that follow.
TEST_F(TeacherSessionTest, EveryCopyLeftIsOfferedAndATurnedDownOneStays) {
  const char* first = "words (не сохранено).txt";
  const char* second = "words (не сохранено 2).txt";
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    const char* taken;  // nullptr: none
  };
  const Case cases[] = {
      {"the first taken, the second not asked", {Answer::Yes}, first},
      {"the first turned down, the second taken", {Answer::No, Answer::Yes}, second},
      {"both turned down", {Answer::No, Answer::No}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(FsPath(dir_)))
      if (entry.path().filename() != "program") fs::remove(entry.path());
    Write("words.txt", "жираф\r\n");
    Write(first, kBom + "жираф\r\nчаща");
    Write(second, kBom + "жираф\r\nщука");
    teacher_ = {};
    TeacherSession& session = Start();
    teacher_.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(session.OfferRescue(), c.taken != nullptr);
    EXPECT_TRUE(teacher_.answers.empty());
    ASSERT_EQ(teacher_.asked.size(), c.answers.size());
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      const std::string text = lists::Say(teacher_.asked[i]).text;
      EXPECT_TRUE(Contains(text, std::string("«") + (i == 0 ? first : second) + "»")) << text;
    }
    EXPECT_EQ(session.Text(), c.taken == first    ? "жираф\r\nчаща"
                              : c.taken == second ? "жираф\r\nщука"
                                                  : "жираф\r\n");
    // Typed on, kept, saved: only the copy taken goes.
    Type("!");
    session.RescueDue();
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(fs::exists(At(first)), c.taken != first);
    EXPECT_EQ(fs::exists(At(second)), c.taken != second);
    if (c.taken != first) {
      EXPECT_EQ(Read(first), kBom + "жираф\r\nчаща");
    }
    if (c.taken != second) {
      EXPECT_EQ(Read(second), kBom + "жираф\r\nщука");
    }
    EXPECT_EQ(Read("words.txt"), kBom + session.Text());
  }
}

TEST_F(TeacherSessionTest, ADocumentTheSystemCannotOpenIsNamed) {
  system_.documentResult = 31;  // no program for it
  TeacherSession& session = Start();
  EXPECT_FALSE(session.OpenDocument(Path("нет.rtf")));
  ASSERT_EQ(teacher_.told.size(), 1u);
  const std::string text = lists::Say(teacher_.told[0]).text;
  EXPECT_EQ(text.rfind("Документ «" + Path("нет.rtf") + "» не открыт: ", 0), 0u) << text;
  system_.documentResult = 42;
  EXPECT_TRUE(session.OpenDocument(Path("есть.rtf")));
  EXPECT_EQ(teacher_.told.size(), 1u);
}

// ---- The catalogue

// Every box the session can show speaks Russian outside the names it gives,
// with the buttons its question names.
TEST(TeacherSays, EveryBoxReadsInRussianWithItsButtons) {
  using B = lists::Box::Buttons;
  const lists::Finding finding{"слова", 3, lists::Kind::FileExists, "ошибка"};
  struct Case {
    const char* what;
    lists::Box box;
    B buttons;
  };
  const Case cases[] = {
      {"save changes", lists::Say(lists::ask::SaveChanges{}), B::YesNoCancel},
      {"replace lists", lists::Say(lists::ask::ReplaceLists{"/п"}), B::YesNo},
      {"make first", lists::Say(lists::ask::MakeListsFirst{"/п", true, false}), B::YesNoCancel},
      {"open cards", lists::Say(lists::ask::OpenCards{"/к.rtf", "10 слов", {finding}}), B::YesNo},
      {"take rescued", lists::Say(lists::ask::TakeRescued{"р.txt", "с.txt"}), B::YesNo},
      {"not opened", lists::Say(lists::tell::FileNotOpened{"/ф", "нет"}), B::Ok},
      {"not saved", lists::Say(lists::tell::WordsNotSaved{"/ф", "нет"}), B::Ok},
      {"dialog", lists::Say(lists::tell::DialogFailed{Dialog::Cards, 0xFFFF, "/п"}), B::Ok},
      {"refused", lists::Say(lists::tell::ListsRefused{1, {finding}}), B::Ok},
      {"not written", lists::Say(lists::tell::ListsNotWritten{{finding}}), B::Ok},
      {"made", lists::Say(lists::tell::ListsMade{10, "/п", lists::LessonFolder{}, "с.txt"}), B::Ok},
      {"checked", lists::Say(lists::tell::FolderChecked{10, {finding}}), B::Ok},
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
  // The cards dialog offers one kind of file for each number of variants.
  const std::string filter = lists::SayDialog(Dialog::Cards).filter;
  EXPECT_TRUE(Contains(filter, "Карточки, 1 вариант (*.rtf)|*.rtf|")) << filter;
  EXPECT_TRUE(Contains(filter, "Карточки, 4 варианта (*.rtf)|*.rtf|")) << filter;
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
