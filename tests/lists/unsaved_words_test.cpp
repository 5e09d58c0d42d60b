// The promise that no typed word is lost however the program ends: the
// rescue timer, the hold on sign-out, keep and give up, the answers at the
// session's end, and the copies offered at the next start.
#include "lists/session/unsaved_words.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drill/list_rules.h"
#include "teacher_session_fixture.h"

namespace {

using namespace session_testing;
// Beside the Names of other files the build joins into one unit.
using session_testing::Names;

// The protocol as the session keeps it, in the session's own fixture.
class UnsavedWordsTest : public TeacherSessionTest {};

// The protocol alone, on a document and a record of its own: what each step
// asks of the system, whether the end is held, and whether the words are in
// their copy with the record pointing at them.
TEST(UnsavedWords, EachStepAsksTheSystemForWhatTheWordsNeed) {
  struct Rig {
    explicit Rig(const std::string& dir)
        : places({dir + "/program/zhishi-lists", dir, ""}),
          record(dir + "/record.txt"),
          unsaved(system, document, record, places, lists::FileOps::System()) {
      document.SetFolders(places.Folder(), "");
    }
    void Type(const std::string& text) {
      document.Edit(text);
      unsaved.Changed();
    }
    lists::SessionPlaces places;
    RecordingSystem system;
    lists::WordsDocument document;
    lists::WordsRecord record;
    lists::UnsavedWords unsaved;
  };
  using Step = std::function<void(Rig&)>;
  const Step type = [](Rig& r) { r.Type("жираф\r\n"); };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> events;
    bool held, kept;
  };
  bool answered = false;
  const Case cases[] = {
      {"a change", {type}, {"timer", "hold"}, true, false},
      {"typing on restarts nothing",
       {type, [](Rig& r) { r.Type("жираф\r\nчаща\r\n"); }},
       {"timer", "hold"},
       true,
       false},
      {"the timer runs out",
       {type, [](Rig& r) { r.unsaved.RescueDue(); }},
       {"timer", "hold", "stop"},
       true,
       true},
      {"the next change after it starts the timer again",
       {type, [](Rig& r) { r.unsaved.RescueDue(); }, [](Rig& r) { r.Type("жираф\r\nчаща\r\n"); }},
       {"timer", "hold", "stop", "timer"},
       true,
       true},
      {"typed back as they were",
       {type, [](Rig& r) { r.Type(""); }},
       {"timer", "hold", "stop", "release"},
       false,
       false},
      {"given up after a copy",
       {type, [](Rig& r) { r.unsaved.RescueDue(); }, [](Rig& r) { r.unsaved.GiveUp(); }},
       {"timer", "hold", "stop", "release"},
       false,
       false},
      {"asked to end",
       {type, [](Rig& r) { EXPECT_FALSE(r.unsaved.QueryEnd(false)); }},
       {"timer", "hold", "stop"},
       true,
       true},
      {"told it ends, critical",
       {type, [](Rig& r) { EXPECT_TRUE(r.unsaved.QueryEnd(true)); }},
       {"timer", "hold", "stop"},
       true,
       true},
      {"asked to end with nothing changed",
       {[](Rig& r) { EXPECT_TRUE(r.unsaved.QueryEnd(false)); }},
       {},
       false,
       false},
      {"the session ends",
       {type, [](Rig& r) { r.unsaved.EndSession(true); }},
       {"timer", "hold", "stop"},
       true,
       true},
      {"the session goes on",
       {type, [](Rig& r) { r.unsaved.EndSession(false); }},
       {"timer", "hold"},
       true,
       false},
      {"a close the teacher cancels",
       {type, [](Rig& r) { EXPECT_FALSE(r.unsaved.Close([] { return false; })); }},
       {"timer", "hold"},
       true,
       false},
      {"a close the teacher settles",
       {type, [](Rig& r) { EXPECT_TRUE(r.unsaved.Close([] { return true; })); }},
       {"timer", "hold", "stop", "release"},
       false,
       false},
      {"a second close while the first asks",
       {type,
        [&answered](Rig& r) {
          EXPECT_TRUE(r.unsaved.Close([&] {
            answered = true;
            EXPECT_FALSE(r.unsaved.Close([] { return true; }));
            return true;
          }));
        }},
       {"timer", "hold", "stop", "release"},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScratchDir scratch;
    const std::string dir = Utf8Of(scratch.Path());
    Rig rig(dir);
    for (const Step& step : c.steps) step(rig);
    EXPECT_EQ(rig.system.events, c.events);
    EXPECT_EQ(rig.unsaved.BlockReason().empty(), !c.held);
    EXPECT_EQ(fs::exists(FsPath(rig.document.RescuePath())), c.kept);
    // The next start finds the copy where the record says: the folder's
    // words. With no timer stopped, nothing was ever kept or recorded.
    const std::vector<std::string> entries = rig.record.Entries();
    if (c.kept) {
      ASSERT_FALSE(entries.empty());
      EXPECT_EQ(entries[0], lists::UnsavedWords::FolderEntry(dir));
    }
    if (std::find(c.events.begin(), c.events.end(), "stop") == c.events.end()) {
      EXPECT_TRUE(entries.empty());
    }
  }
  EXPECT_TRUE(answered);
}

// ---- Unsaved words

// Every answer to the question before closing, with a words file and
// without one, and a save that fails.
TEST_F(UnsavedWordsTest, TheQuestionBeforeClosing) {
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
    if (c.changed) Type("чаща");
    Script(c.answers, c.choices);
    EXPECT_EQ(session.CloseQuery(), c.closes);
    ASSERT_EQ(teacher_.asked.size(), c.answers.size());
    if (!c.answers.empty()) {
      const lists::Box box = lists::Say(teacher_.asked[0]);
      EXPECT_EQ(box.text, "Сохранить изменения в «words.txt»?");
      EXPECT_EQ(box.buttons, lists::Box::Buttons::YesNoCancel);
    }
    EXPECT_EQ(Read("words.txt"), c.saved);
    EXPECT_EQ(session.Modified(), c.changed && !(c.closes && c.answers[0] == Answer::Yes));
    // Closed, nothing holds the session's end up any longer.
    EXPECT_EQ(session.Unsaved().BlockReason().empty(), c.closes || !c.changed);
    EXPECT_EQ(system_.events.empty() || system_.events.back() == "release", c.closes || !c.changed);
  }
}

TEST_F(UnsavedWordsTest, ASecondCloseWaitsForTheAnswerToTheFirst) {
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
TEST_F(UnsavedWordsTest, TheEndIsHeldFromTheFirstChangeUntilSavedOrGivenUp) {
  struct Case {
    const char* what;
    void (*settle)(TeacherSession&);
    bool unsaved;  // the words are still unsaved: the window closes with them
  };
  const Case cases[] = {
      {"saved", [](TeacherSession& s) { ASSERT_TRUE(s.Save()); }, false},
      {"typed back", [](TeacherSession& s) { s.Edit("жираф\r\n"); }, false},
      {"given up", [](TeacherSession& s) { s.Unsaved().GiveUp(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("words.txt", "жираф\r\n");
    system_ = {};
    TeacherSession& session = Start();
    EXPECT_TRUE(system_.events.empty());
    EXPECT_EQ(session.Unsaved().BlockReason(), "");
    Type("ч");
    EXPECT_EQ(system_.events, (std::vector<std::string>{"timer", "hold"}));
    EXPECT_EQ(session.Unsaved().BlockReason(),
              "Слова в окне «Списки слов для тренажёра» не сохранены. Вернитесь в окно и "
              "сохраните их или откажитесь от них");
    EXPECT_EQ(LatinLetters(session.Unsaved().BlockReason()), "");
    // Typing on neither holds again nor puts the copy off.
    Type("а");
    Type("щ");
    EXPECT_EQ(system_.events.size(), 2u);
    c.settle(session);
    EXPECT_EQ(system_.events, (std::vector<std::string>{"timer", "hold", "stop", "release"}));
    EXPECT_EQ(session.Unsaved().BlockReason(), "");
    EXPECT_EQ(session.Unsaved().QueryEnd(false), !c.unsaved);
  }
}

// The rescue copy: written when the timer runs out, not before; gone when
// the words are typed back as saved.
TEST_F(UnsavedWordsTest, UnsavedWordsAreKeptWhenTheTimerRunsOut) {
  Write("words.txt", "жираф\r\n");
  TeacherSession& session = Start();
  const std::string rescue = "words (не сохранено).txt";
  Type("чаща");
  EXPECT_FALSE(fs::exists(At(rescue)));
  session.Unsaved().RescueDue();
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

// The window opens the words file the teacher worked on last, and offers the
// words a kill left of any file worked on, one after another, also of a
// file that is gone; it falls back to the folder's words.txt, saying so.
TEST_F(UnsavedWordsTest, TheNextStartReopensTheLastFileAndOffersEveryCopyOfAnyFile) {
  fs::create_directory(At("elsewhere"));
  Write("words.txt", "жираф\r\n");
  Write("elsewhere/мои слова.txt", "шуба\r\n");
  Write("elsewhere/старые.txt", "щука\r\n");
  {
    // Worked on three files; the last two left unsaved words when killed.
    TeacherSession& session = Start(true);
    EXPECT_EQ(session.Path(), Path("words.txt"));
    ASSERT_TRUE(Peer{session}.OpenFile(Path("elsewhere/старые.txt")));
    Type("чаща");
    session.Unsaved().RescueDue();
    session_.reset();
    TeacherSession& again = Start(true);
    EXPECT_EQ(again.Path(), Path("elsewhere/старые.txt"));
    teacher_.answers = {Answer::No};
    again.OfferRescue();
    ASSERT_TRUE(Peer{again}.OpenFile(Path("elsewhere/мои слова.txt")));
    Type("жук");
    again.Unsaved().RescueDue();
    session_.reset();
  }
  teacher_ = {};
  TeacherSession& next = Start(true);
  EXPECT_EQ(next.Path(), Path("elsewhere/мои слова.txt"));
  teacher_.answers = {Answer::Yes, Answer::Yes};
  EXPECT_TRUE(next.OfferRescue());
  ASSERT_EQ(teacher_.asked.size(), 2u);
  const std::string mine = lists::Say(teacher_.asked[0]).text;
  EXPECT_TRUE(Contains(mine, "«мои слова.txt»")) << mine;
  // The other file's offer names it whole, and takes the window to it.
  const std::string other = lists::Say(teacher_.asked[1]).text;
  EXPECT_TRUE(Contains(other, "«" + Path("elsewhere/старые.txt") + "»")) << other;
  EXPECT_EQ(next.Path(), Path("elsewhere/старые.txt"));
  EXPECT_EQ(next.Text(), "щука\r\nчаща");
  EXPECT_TRUE(next.Modified());
  // The words taken first stay in their copy for the next start.
  EXPECT_TRUE(fs::exists(At("elsewhere/мои слова (не сохранено).txt")));
  session_.reset();

  // The last file gone: the folder's words.txt, a word of why, and the
  // gone file's words still offered.
  fs::remove(At("elsewhere/старые.txt"));
  teacher_ = {};
  TeacherSession& gone = Start(true);
  EXPECT_EQ(gone.Path(), Path("words.txt"));
  teacher_.answers = {Answer::Yes, Answer::No};
  EXPECT_TRUE(gone.OfferRescue());
  const auto* said = teacher_.Told<lists::tell::LastFileGone>();
  ASSERT_NE(said, nullptr);
  EXPECT_TRUE(
      Contains(lists::Say(teacher_.told[0]).text, "«" + Path("elsewhere/старые.txt") + "»"));
  ASSERT_GE(teacher_.asked.size(), 1u);
  const std::string missing = lists::Say(teacher_.asked[0]).text;
  EXPECT_TRUE(Contains(missing, "больше нет")) << missing;
  EXPECT_EQ(gone.Path(), Path("elsewhere/старые.txt"));
  EXPECT_EQ(gone.Text(), "щука\r\nчаща");
  ASSERT_TRUE(gone.Save());
  EXPECT_EQ(Read("elsewhere/старые.txt"), kBom + "щука\r\nчаща");
}

// Opening a file offers that file's copies only: another file's, turned down
// at the start, waits for the next start rather than take the window from
// the file just chosen.
TEST_F(UnsavedWordsTest, OpeningAFileOffersOnlyItsOwnCopies) {
  Write("words.txt", "жираф\r\n");
  Write("старые.txt", "щука\r\n");
  {
    TeacherSession& session = Start(true);
    ASSERT_TRUE(Peer{session}.OpenFile(Path("старые.txt")));
    Type("чаща");
    session.Unsaved().RescueDue();
    session_.reset();
  }
  teacher_ = {};
  TeacherSession& next = Start(true);
  EXPECT_EQ(next.Path(), Path("старые.txt"));
  teacher_.answers = {Answer::No};
  EXPECT_FALSE(next.OfferRescue());
  ASSERT_EQ(teacher_.asked.size(), 1u);
  teacher_ = {};
  const Chosen words[] = {Picked("words.txt")};
  Script({}, words);
  EXPECT_TRUE(next.Open());
  EXPECT_TRUE(teacher_.asked.empty());
  EXPECT_EQ(next.Path(), Path("words.txt"));
  EXPECT_TRUE(fs::exists(At("старые (не сохранено).txt")));
}

// A paste bigger than any words file the window opens: the save refuses it
// before anything is written, and the rescue copy keeps it and is offered.
TEST_F(UnsavedWordsTest, WordsTooBigToOpenAreNotSavedButKeptAndOffered) {
  Write("words.txt", "жираф\r\n");
  std::string big;
  while (big.size() < 1100 * 1000) big += "жираф чаща шуба щука\r\n";
  {
    TeacherSession& session = Start();
    session.Edit(big);
    session.Unsaved().RescueDue();
    EXPECT_FALSE(session.Save());
    const auto* refused = teacher_.Told<lists::tell::WordsNotSaved>();
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(Contains(lists::Say(teacher_.told[0]).text, "1 МБ"));
    EXPECT_EQ(Read("words.txt"), "жираф\r\n");
    EXPECT_TRUE(session.Modified());
    session_.reset();
  }
  teacher_ = {};
  TeacherSession& next = Start();
  teacher_.answers = {Answer::Yes};
  EXPECT_TRUE(next.OfferRescue());
  EXPECT_EQ(next.Text(), big);
}

// The timer fires once per change: it is stopped when it runs out, and
// nothing is written while nothing changes, however often it would fire.
TEST_F(UnsavedWordsTest, TheRescueTimerFiresOncePerChangeAndNothingUnchangedIsWritten) {
  Write("words.txt", "жираф\r\n");
  TeacherSession& session = Start();
  const std::string rescue = "words (не сохранено).txt";
  Type("чаща");
  ASSERT_TRUE(system_.timing);
  system_.events.clear();
  system_.Tick(session);
  EXPECT_EQ(Read(rescue), kBom + "жираф\r\nчаща");
  EXPECT_EQ(system_.events, std::vector<std::string>{"stop"});
  EXPECT_FALSE(system_.timing);
  const auto written = fs::last_write_time(At(rescue));
  const std::set<std::string> names = Names();
  for (int i = 0; i < 5; ++i) system_.Tick(session);
  // Fired anyway (a timer that is not stopped): the copy is not written again.
  session.Unsaved().RescueDue();
  EXPECT_EQ(fs::last_write_time(At(rescue)), written);
  EXPECT_EQ(Names(), names);
  Type("!");
  EXPECT_TRUE(system_.timing);
  system_.Tick(session);
  EXPECT_EQ(Read(rescue), kBom + "жираф\r\nчаща!");
}

// The session's end: the words are kept in their copy first, then the end is
// held unless it cannot wait; the teacher's file stays as saved.
TEST_F(UnsavedWordsTest, ASessionThatEndsLeavesTheWordsInAFileBeside) {
  struct Case {
    const char* what;
    bool wordsFile;
    bool changed;
    void (*end)(TeacherSession&);
    bool allowed;        // what the query answered, when it was asked
    const char* rescue;  // "" when nothing is written
  };
  const Case cases[] = {
      {"unchanged: let go", true, false,
       [](TeacherSession& s) { EXPECT_TRUE(s.Unsaved().QueryEnd(false)); }, true, ""},
      {"asked: held, kept", true, true,
       [](TeacherSession& s) { EXPECT_FALSE(s.Unsaved().QueryEnd(false)); }, false,
       "words (не сохранено).txt"},
      {"one that cannot wait", true, true,
       [](TeacherSession& s) { EXPECT_TRUE(s.Unsaved().QueryEnd(true)); }, true,
       "words (не сохранено).txt"},
      {"ended after all", true, true, [](TeacherSession& s) { s.Unsaved().EndSession(true); }, true,
       "words (не сохранено).txt"},
      {"no words file yet", false, true, [](TeacherSession& s) { s.Unsaved().EndSession(true); },
       true, "слова (не сохранено).txt"},
      {"cancelled", true, true, [](TeacherSession& s) { s.Unsaved().EndSession(false); }, true, ""},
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
      EXPECT_EQ(Peer{session}.Document().RescuePath(), Path(c.rescue));
    }
    EXPECT_EQ(Names(), expected);
    if (c.wordsFile) {
      EXPECT_EQ(Read("words.txt"), "жираф\r\n");
    }
    EXPECT_EQ(session.Unsaved().BlockReason().empty(), !c.changed);
    session.Unsaved().GiveUp();
  }
}

// At the next start the words left by a session's end are offered back as
// unsaved changes; saving them does away with their copy, and words the
// teacher turns down stay where they were.
TEST_F(UnsavedWordsTest, WordsLeftAtASessionsEndAreOfferedAtTheNextStart) {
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
    EXPECT_EQ(session.Unsaved().BlockReason().empty(), !taken);
    if (taken) {
      ASSERT_TRUE(Peer{session}.SaveFile(Path("words.txt")));
      EXPECT_EQ(Read("words.txt"), kBom + c.rescued);
    }
    // One that holds the words as saved has served, and goes.
    EXPECT_EQ(fs::exists(At(c.rescue)), !taken && !c.answers.empty());
  }
}

// Two copies left of the same words (two windows ended by force, say): each
// is offered in turn until one is taken; a copy turned down outlives the
// edits, the rescue copy and the save that follow.
TEST_F(UnsavedWordsTest, EveryCopyLeftIsOfferedAndATurnedDownOneStays) {
  const char* first = "words (не сохранено).txt";
  const char* second = "words (не сохранено 2).txt";
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    const char* taken;  // nullptr: none
  };
  const Case cases[] = {
      {"the first taken, the second turned down", {Answer::Yes, Answer::No}, first},
      // The words taken first stay in their copy, for the next start.
      {"both taken: the second shown", {Answer::Yes, Answer::Yes}, second},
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
    session.Unsaved().RescueDue();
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

}  // namespace
