// The words a teacher edits, apart from the window: saved or not, and a
// rescue copy of unsaved words that outlives whatever ends the program.
#include "lists/session/words_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "lists/files/files.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using lists_testing::kBom;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

// Read by UTF-8 name, as the document names its files on every system.
std::string Read(const std::string& path) {
  std::string bytes;
  lists::files::FileError error;
  EXPECT_TRUE(lists::files::ReadInput(path, bytes, error)) << path << ": " << error;
  return bytes;
}

bool There(const std::string& path) {
  return lists::files::Exists(path);
}

// Written by UTF-8 name too: a narrow name would reach Windows in its ANSI
// code page.
void Put(const std::string& path, const std::string& bytes) {
  lists::files::FileError error;
  ASSERT_TRUE(lists::files::WriteNewFile(path, bytes, error)) << path << ": " << error;
}

using Set = std::set<std::string>;

Set Names(const std::string& folder) {
  const std::vector<std::string> names = lists::files::Names(folder);
  return {names.begin(), names.end()};
}

class WordsDocumentTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    fs::create_directory("lesson");
    fs::create_directory("own");
    doc_.SetFolders("lesson/", "own/");
  }
  lists::WordsDocument doc_;
};

TEST_F(WordsDocumentTest, OpenedEditedAndSaved) {
  WriteFile("lesson/words.txt", "жираф\nчаща\n");
  lists::files::FileError error;
  ASSERT_TRUE(doc_.Open("lesson/words.txt", error)) << error;
  EXPECT_EQ(doc_.Text(), "жираф\r\nчаща\r\n");
  EXPECT_FALSE(doc_.Modified());
  doc_.Edit("жираф\r\nчаща\r\nшуба");
  EXPECT_TRUE(doc_.Modified());
  doc_.Edit("жираф\r\nчаща\r\n");
  EXPECT_FALSE(doc_.Modified());
  doc_.Edit("шуба");
  ASSERT_TRUE(doc_.Save("lesson/other.txt", error)) << error;
  EXPECT_EQ(doc_.Path(), "lesson/other.txt");
  EXPECT_FALSE(doc_.Modified());
  EXPECT_EQ(Read("lesson/other.txt"), kBom + "шуба");
  EXPECT_EQ(Read("lesson/words.txt"), "жираф\nчаща\n");

  // A save that fails says why and keeps the words unsaved.
  doc_.Edit("щука");
  fs::create_directory("lesson/folder.txt");
  EXPECT_FALSE(doc_.Save("lesson/folder.txt", error));
  EXPECT_TRUE(error.Failed());
  EXPECT_TRUE(doc_.Modified());
  EXPECT_EQ(doc_.Path(), "lesson/other.txt");
  EXPECT_EQ(doc_.Text(), "щука");

  EXPECT_FALSE(doc_.Open("lesson/none.txt", error));
  EXPECT_EQ(doc_.Text(), "щука");
}

TEST_F(WordsDocumentTest, TheRescueCopyIsNamedAfterTheWordsFile) {
  EXPECT_EQ(doc_.RescuePath(), "lesson/слова (не сохранено).txt");
  WriteFile("lesson/words.txt", "жираф\n");
  lists::files::FileError error;
  ASSERT_TRUE(doc_.Open("lesson/words.txt", error)) << error;
  EXPECT_EQ(doc_.RescuePath(), "lesson/words (не сохранено).txt");
  const std::string own = doc_.OwnRescuePath();
  EXPECT_EQ(own.rfind("own/words (не сохранено), ", 0), 0u) << own;
  // Same-named files of two folders keep two copies.
  lists::WordsDocument other;
  other.SetFolders("", "own/");
  WriteFile("words.txt", "жираф\n");
  ASSERT_TRUE(other.Open("words.txt", error)) << error;
  EXPECT_NE(other.OwnRescuePath(), own);
}

// Kept while unsaved, gone once saved, typed back or given up; never the
// words file itself.
TEST_F(WordsDocumentTest, TheRescueCopyLastsAsLongAsTheWordsAreUnsaved) {
  WriteFile("lesson/words.txt", "жираф\n");
  lists::files::FileError error;
  const std::string rescue = "lesson/words (не сохранено).txt";
  struct Step {
    const char* what;
    void (*act)(lists::WordsDocument&);
    bool kept;
  };
  const Step steps[] = {
      {"typed", [](lists::WordsDocument& d) { d.Edit("жираф\r\nчаща"); }, true},
      {"typed back", [](lists::WordsDocument& d) { d.Edit("жираф\r\n"); }, false},
      {"typed again", [](lists::WordsDocument& d) { d.Edit("шуба"); }, true},
      {"given up for another file",
       [](lists::WordsDocument& d) {
         lists::files::FileError e;
         ASSERT_TRUE(d.Open("lesson/words.txt", e)) << e;
       },
       false},
      {"typed once more", [](lists::WordsDocument& d) { d.Edit("щука"); }, true},
      {"saved",
       [](lists::WordsDocument& d) {
         lists::files::FileError e;
         ASSERT_TRUE(d.Save(d.Path(), e)) << e;
       },
       false},
  };
  ASSERT_TRUE(doc_.Open("lesson/words.txt", error)) << error;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(doc_);
    ASSERT_TRUE(doc_.KeepRescue());
    EXPECT_EQ(There(rescue), step.kept);
    EXPECT_EQ(doc_.KeptAt(), step.kept ? rescue : "");
    if (step.kept) {
      EXPECT_EQ(Read(rescue), kBom + doc_.Text());
    }
    // The copy's claim lasts as long as the copy; no temporary file stays.
    EXPECT_EQ(Names("lesson"), step.kept ? (Set{"words.txt", "words (не сохранено).txt",
                                                "~$words (не сохранено).lock"})
                                         : Set{"words.txt"});
  }
  EXPECT_EQ(Read("lesson/words.txt"), kBom + "щука");
}

// A folder that takes no file sends the copy to the teacher's own, where the
// next start finds it.
TEST_F(WordsDocumentTest, AFolderThatCannotBeWrittenSendsTheCopyToTheTeachersOwn) {
  fs::create_directory("shared");
  WriteFile("shared/words.txt", "жираф\n");
  lists::files::FileError error;
  std::string kept;
  {
    lists::WordsDocument doc;
    doc.SetFolders("", "own/copies/");
    ASSERT_TRUE(doc.Open("shared/words.txt", error)) << error;
    doc.Edit("жираф\r\nчаща");
    // Gone from under the window: nothing can be written there.
    fs::remove_all("shared");
    ASSERT_TRUE(doc.KeepRescue());
    kept = doc.OwnRescuePath();
    EXPECT_EQ(doc.KeptAt(), kept);
    EXPECT_EQ(Read(kept), kBom + "жираф\r\nчаща");
  }

  // The next start, with the folder back.
  fs::create_directory("shared");
  WriteFile("shared/words.txt", "жираф\n");
  lists::WordsDocument next;
  next.SetFolders("", "own/copies/");
  ASSERT_TRUE(next.Open("shared/words.txt", error)) << error;
  const std::vector<lists::WordsDocument::Rescued> all = next.FindRescue();
  ASSERT_EQ(all.size(), 1u);
  const lists::WordsDocument::Rescued* found = &all[0];
  EXPECT_EQ(found->path, kept);
  EXPECT_EQ(found->text, "жираф\r\nчаща");
  next.TakeRescue(*found);
  EXPECT_TRUE(next.Modified());
  EXPECT_EQ(next.Text(), "жираф\r\nчаща");
  ASSERT_TRUE(next.Save(next.Path(), error)) << error;
  EXPECT_FALSE(There(found->path));
  EXPECT_EQ(Read("shared/words.txt"), kBom + "жираф\r\nчаща");
}

TEST_F(WordsDocumentTest, ACopyHoldingTheWordsAsTheyAreIsNotOffered) {
  WriteFile("lesson/words.txt", "жираф\r\n");
  lists::files::FileError error;
  ASSERT_TRUE(
      lists::files::WriteNewFile("lesson/words (не сохранено).txt", kBom + "жираф\r\n", error));
  ASSERT_TRUE(doc_.Open("lesson/words.txt", error)) << error;
  EXPECT_TRUE(doc_.FindRescue().empty());
}

}  // namespace

namespace {

// Copies an earlier run left are the teacher's: a document that declines
// them writes its own copy under a name of its own, and its save deletes
// only that.
TEST_F(WordsDocumentTest, ADeclinedCopySurvivesEditsAndSaves) {
  struct Case {
    const char* what;
    std::vector<std::string> left;  // copies there before, by number
    std::string own;                // the name this document's copy takes
  } const cases[] = {
      {"the plain name taken", {""}, "words (не сохранено 2).txt"},
      {"the first two taken", {"", " 2"}, "words (не сохранено 3).txt"},
      {"only the second taken", {" 2"}, "words (не сохранено).txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("lesson");
    fs::create_directory("lesson");
    WriteFile("lesson/words.txt", "жираф\r\n");
    for (const std::string& n : c.left)
      Put("lesson/words (не сохранено" + n + ").txt", kBom + "шуба" + n);
    lists::files::FileError error;
    lists::WordsDocument doc;
    doc.SetFolders("lesson/", "own/");
    ASSERT_TRUE(doc.Open("lesson/words.txt", error)) << error;
    ASSERT_EQ(doc.FindRescue().size(), c.left.size());
    // Declined: nothing more is done with them.
    doc.Edit("жираф\r\nчаща");
    ASSERT_TRUE(doc.KeepRescue());
    EXPECT_EQ(doc.KeptAt(), "lesson/" + c.own);
    doc.Edit("жираф\r\nчаща\r\nщука");
    ASSERT_TRUE(doc.KeepRescue());
    EXPECT_EQ(Read("lesson/" + c.own), kBom + "жираф\r\nчаща\r\nщука");
    ASSERT_TRUE(doc.Save(doc.Path(), error)) << error;
    EXPECT_FALSE(There("lesson/" + c.own));
    for (const std::string& n : c.left)
      EXPECT_EQ(Read("lesson/words (не сохранено" + n + ").txt"), kBom + "шуба" + n);
    // And the next start offers them again.
    lists::WordsDocument next;
    next.SetFolders("lesson/", "own/");
    ASSERT_TRUE(next.Open("lesson/words.txt", error)) << error;
    EXPECT_EQ(next.FindRescue().size(), c.left.size());
  }
}

// Two windows on one words file (or on two unsaved lists of one folder).
TEST_F(WordsDocumentTest, TwoDocumentsOnOnePathKeepCopiesOfTheirOwn) {
  struct Case {
    const char* what;
    bool opened;  // a words file, or words with none of their own yet
  } const cases[] = {{"one words file", true}, {"unsaved lists of one folder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("lesson");
    fs::create_directory("lesson");
    WriteFile("lesson/words.txt", "жираф\r\n");
    lists::files::FileError error;
    lists::WordsDocument first, second;
    for (lists::WordsDocument* doc : {&first, &second}) {
      doc->SetFolders("lesson/", "own/");
      if (c.opened) {
        ASSERT_TRUE(doc->Open("lesson/words.txt", error)) << error;
      } else {
        doc->Start("жираф\r\n");
      }
    }
    first.Edit("чаща");
    second.Edit("щука");
    ASSERT_TRUE(first.KeepRescue());
    ASSERT_TRUE(second.KeepRescue());
    ASSERT_NE(first.KeptAt(), second.KeptAt());
    EXPECT_EQ(Read(first.KeptAt()), kBom + "чаща");
    EXPECT_EQ(Read(second.KeptAt()), kBom + "щука");

    // A window opened meanwhile offers neither: both are live.
    lists::WordsDocument third;
    third.SetFolders("lesson/", "own/");
    if (c.opened) {
      ASSERT_TRUE(third.Open("lesson/words.txt", error)) << error;
    }
    EXPECT_TRUE(third.FindRescue().empty());

    // One saves; the other's copy stays, and takes its next words.
    const std::string kept = second.KeptAt();
    ASSERT_TRUE(first.Save("lesson/words.txt", error)) << error;
    EXPECT_EQ(Read(kept), kBom + "щука");
    second.Edit("щука\r\nчаща");
    ASSERT_TRUE(second.KeepRescue());
    EXPECT_EQ(second.KeptAt(), kept);
    EXPECT_EQ(Read(kept), kBom + "щука\r\nчаща");
  }
}

// Sign-out or shut-down ends both windows at once: each writes its words,
// to the disk this time, and neither saves; the next start offers both.
TEST_F(WordsDocumentTest, AForcedEndOfBothKeepsBoth) {
  WriteFile("lesson/words.txt", "жираф\r\n");
  lists::files::FileError error;
  {
    lists::WordsDocument first, second;
    for (lists::WordsDocument* doc : {&first, &second}) {
      doc->SetFolders("lesson/", "own/");
      ASSERT_TRUE(doc->Open("lesson/words.txt", error)) << error;
    }
    first.Edit("чаща");
    second.Edit("щука");
    ASSERT_TRUE(first.KeepRescue());
    ASSERT_TRUE(second.KeepRescue());
    first.Edit("чаща\r\nшуба");
    ASSERT_TRUE(first.KeepRescue(lists::Flush::Yes));
    ASSERT_TRUE(second.KeepRescue(lists::Flush::Yes));
  }
  lists::WordsDocument next;
  next.SetFolders("lesson/", "own/");
  ASSERT_TRUE(next.Open("lesson/words.txt", error)) << error;
  const std::vector<lists::WordsDocument::Rescued> found = next.FindRescue();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].path, "lesson/words (не сохранено).txt");
  EXPECT_EQ(found[0].text, "чаща\r\nшуба");
  EXPECT_EQ(found[1].path, "lesson/words (не сохранено 2).txt");
  EXPECT_EQ(found[1].text, "щука");

  // One taken and saved: only its copy goes; the other is offered again.
  next.TakeRescue(found[1]);
  EXPECT_EQ(next.Text(), "щука");
  ASSERT_TRUE(next.Save(next.Path(), error)) << error;
  EXPECT_FALSE(There(found[1].path));
  const std::vector<lists::WordsDocument::Rescued> left = next.FindRescue();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].path, found[0].path);
}

// A copy another window took is its own from then on: not offered to a
// third, not taken twice.
TEST_F(WordsDocumentTest, ATakenCopyIsLive) {
  WriteFile("lesson/words.txt", "жираф\r\n");
  Put("lesson/words (не сохранено).txt", kBom + "чаща");
  lists::files::FileError error;
  lists::WordsDocument first, second;
  for (lists::WordsDocument* doc : {&first, &second}) {
    doc->SetFolders("lesson/", "own/");
    ASSERT_TRUE(doc->Open("lesson/words.txt", error)) << error;
  }
  const std::vector<lists::WordsDocument::Rescued> found = second.FindRescue();
  ASSERT_EQ(found.size(), 1u);
  first.TakeRescue(found[0]);
  EXPECT_EQ(first.KeptAt(), found[0].path);
  EXPECT_TRUE(second.FindRescue().empty());
  // Taken all the same after it was offered: the words get a copy apart.
  second.TakeRescue(found[0]);
  EXPECT_EQ(second.Text(), "чаща");
  second.Edit("чаща\r\nщука");
  ASSERT_TRUE(second.KeepRescue());
  EXPECT_EQ(second.KeptAt(), "lesson/words (не сохранено 2).txt");
  EXPECT_EQ(Read(found[0].path), kBom + "чаща");
}

// The first copy is not waited for; every later one is flushed before it
// takes the place of the one before, which holds the only words older than
// it on the disk; so is the write at session end.
TEST_F(WordsDocumentTest, ACopyIsFlushedWhereTheWordsBeforeAreAtStake) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSlowFlush = std::chrono::milliseconds(500);
  const lists::FileOps system = lists::FileOps::System();
  lists::FileOps slow = system;
  std::vector<bool> flushed;
  slow.writeNewFile = [&](const std::string& path, std::string_view bytes, bool flush,
                          lists::files::FileError& error) {
    flushed.push_back(flush);
    if (flush) std::this_thread::sleep_for(kSlowFlush);
    return system.writeNewFile(path, bytes, flush, error);
  };
  WriteFile("lesson/words.txt", "жираф\r\n");
  lists::files::FileError error;
  lists::WordsDocument doc(slow);
  doc.SetFolders("lesson/", "own/");
  ASSERT_TRUE(doc.Open("lesson/words.txt", error)) << error;
  struct Step {
    const char* what;
    const char* text;
    lists::Flush flush;
    bool flushed;
  } const steps[] = {
      {"the first copy", "чаща", lists::Flush::No, false},
      {"the copy written over", "чаща\r\nщука", lists::Flush::No, true},
      {"at session end", "чаща\r\nщука\r\nшуба", lists::Flush::Yes, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    flushed.clear();
    doc.Edit(step.text);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(doc.KeepRescue(step.flush));
    const Clock::duration took = Clock::now() - start;
    EXPECT_EQ(flushed, std::vector<bool>{step.flushed});
    if (!step.flushed) {
      EXPECT_LT(took, kSlowFlush / 2);
    }
    EXPECT_EQ(Read(doc.KeptAt()), kBom + step.text);
  }
  // Words already in the copy are not written again.
  flushed.clear();
  ASSERT_TRUE(doc.KeepRescue());
  EXPECT_TRUE(flushed.empty());
  // The words file itself is always flushed.
  ASSERT_TRUE(doc.Save(doc.Path(), error)) << error;
  EXPECT_EQ(flushed, std::vector<bool>{true});
}

// A scanner or a backup that holds the copy (without leave to delete it)
// holds up no typing and swallows no word: the words go to a new copy of
// this document's own at once, and the held one goes once it is free.
TEST_F(WordsDocumentTest, ACopyHeldByAnotherProgramSendsTheWordsToANewCopy) {
  using Clock = std::chrono::steady_clock;
  WriteFile("lesson/words.txt", "жираф\r\n");
  lists::files::FileError error;
  const lists::FileOps system = lists::FileOps::System();
  lists::FileOps ops = system;
  std::string held;
  bool holding = false;
  ops.rename = [&](const std::string& from, const std::string& to, lists::files::FileError& e,
                   bool& busy) {
    if (holding && (from == held || to == held)) {
      busy = true;
      e = testing_support::SystemFailure(lists::kSharingViolation, to);
      return false;
    }
    return system.rename(from, to, e, busy);
  };
  ops.remove = [&](const std::string& path) {
    return !(holding && path == held) && system.remove(path);
  };
  lists::WordsDocument doc(ops);
  doc.SetFolders("lesson/", "own/");
  ASSERT_TRUE(doc.Open("lesson/words.txt", error)) << error;
  doc.Edit("чаща");
  ASSERT_TRUE(doc.KeepRescue());
  held = doc.KeptAt();

  holding = true;
  doc.Edit("чаща\r\nщука");
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(doc.KeepRescue());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(lists::kBusyRetryMs / 2));
  const std::string second = "lesson/words (не сохранено 2).txt";
  EXPECT_EQ(doc.KeptAt(), second);
  EXPECT_EQ(Read(second), kBom + "чаща\r\nщука");
  EXPECT_EQ(Read(held), kBom + "чаща");
  // Still this document's: no other window offers it meanwhile.
  lists::WordsDocument other;
  other.SetFolders("lesson/", "own/");
  ASSERT_TRUE(other.Open("lesson/words.txt", error)) << error;
  EXPECT_TRUE(other.FindRescue().empty());

  // Let go: the next write gives it up.
  holding = false;
  doc.Edit("чаща\r\nщука\r\nшуба");
  ASSERT_TRUE(doc.KeepRescue());
  EXPECT_EQ(doc.KeptAt(), second);
  EXPECT_EQ(Read(second), kBom + "чаща\r\nщука\r\nшуба");
  EXPECT_EQ(Names("lesson"),
            (Set{"words.txt", "words (не сохранено 2).txt", "~$words (не сохранено 2).lock"}));
}

#ifndef _WIN32
// Another program's window holds its copy while it runs; killed, it holds
// nothing, and its words are offered.
TEST_F(WordsDocumentTest, AKilledProgramsCopyIsOfferedOnceItIsGone) {
  WriteFile("lesson/words.txt", "жираф\r\n");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    lists::WordsDocument doc;
    doc.SetFolders("lesson/", "own/");
    lists::files::FileError error;
    const bool kept = doc.Open("lesson/words.txt", error) && (doc.Edit("чаща"), doc.KeepRescue());
    const char done = kept ? 'y' : 'n';
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  ASSERT_EQ(done, 'y');
  lists::files::FileError error;
  lists::WordsDocument next;
  next.SetFolders("lesson/", "own/");
  ASSERT_TRUE(next.Open("lesson/words.txt", error)) << error;
  EXPECT_TRUE(next.FindRescue().empty());

  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::vector<lists::WordsDocument::Rescued> found = next.FindRescue();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, "чаща");
}
#endif

TEST(WordsFile, EveryEncodingMakeReadsOpensAsTheSameText) {
  const std::string text = "# список\r\nжираф\r\nчаш[и]\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8 with a byte-order mark, CR LF", "\xEF\xBB\xBF" + text},
      {"UTF-8, LF", "# список\nжираф\nчаш[и]\n"},
      {"Windows-1251, CR alone",
       lists_testing::Cp(L"# \u0441\u043f\u0438\u0441\u043e\u043a\r\u0436\u0438\u0440"
                         L"\u0430\u0444\r\u0447\u0430\u0448[\u0438]\r")},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::WordsFromFile(c.bytes), text) << c.what;
}

TEST(WordsFile, SavedAsUtf8WithAByteOrderMarkAndCrLf) {
  EXPECT_EQ(lists::WordsFileBytes("жираф\nчаща\r\nчудо"), "\xEF\xBB\xBFжираф\r\nчаща\r\nчудо");
  const std::string text = "жираф\r\nчаш[и]\r\n";
  EXPECT_EQ(lists::WordsFromFile(lists::WordsFileBytes(text)), text);
}

}  // namespace
