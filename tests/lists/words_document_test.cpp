// The words a teacher edits, apart from the window: saved or not, and a
// rescue copy of unsaved words that outlives whatever ends the program.
#include "lists/library/words_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lists/library/files.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

const std::string kBom = "\xEF\xBB\xBF";

// Read by UTF-8 name, as the document names its files on every system.
std::string Read(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(lists::files::ReadInput(path, bytes, error)) << path << ": " << error;
  return bytes;
}

bool There(const std::string& path) {
  return lists::files::Exists(path);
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
  std::string error;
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
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(doc_.Modified());
  EXPECT_EQ(doc_.Path(), "lesson/other.txt");
  EXPECT_EQ(doc_.Text(), "щука");

  EXPECT_FALSE(doc_.Open("lesson/none.txt", error));
  EXPECT_EQ(doc_.Text(), "щука");
}

TEST_F(WordsDocumentTest, TheRescueCopyIsNamedAfterTheWordsFile) {
  EXPECT_EQ(doc_.RescuePath(), "lesson/слова (не сохранено).txt");
  WriteFile("lesson/words.txt", "жираф\n");
  std::string error;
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
  std::string error;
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
         std::string e;
         ASSERT_TRUE(d.Open("lesson/words.txt", e)) << e;
       },
       false},
      {"typed once more", [](lists::WordsDocument& d) { d.Edit("щука"); }, true},
      {"saved",
       [](lists::WordsDocument& d) {
         std::string e;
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
    EXPECT_EQ(std::distance(fs::directory_iterator("lesson"), fs::directory_iterator()),
              step.kept ? 2 : 1);
  }
  EXPECT_EQ(Read("lesson/words.txt"), kBom + "щука");
}

// A folder that takes no file sends the copy to the teacher's own, where the
// next start finds it.
TEST_F(WordsDocumentTest, AFolderThatCannotBeWrittenSendsTheCopyToTheTeachersOwn) {
  fs::create_directory("shared");
  WriteFile("shared/words.txt", "жираф\n");
  std::string error;
  lists::WordsDocument doc;
  doc.SetFolders("", "own/copies/");
  ASSERT_TRUE(doc.Open("shared/words.txt", error)) << error;
  doc.Edit("жираф\r\nчаща");
  // Gone from under the window: nothing can be written there.
  fs::remove_all("shared");
  ASSERT_TRUE(doc.KeepRescue());
  EXPECT_EQ(doc.KeptAt(), doc.OwnRescuePath());
  EXPECT_EQ(Read(doc.OwnRescuePath()), kBom + "жираф\r\nчаща");

  // The next start, with the folder back.
  fs::create_directory("shared");
  WriteFile("shared/words.txt", "жираф\n");
  lists::WordsDocument next;
  next.SetFolders("", "own/copies/");
  ASSERT_TRUE(next.Open("shared/words.txt", error)) << error;
  const std::optional<lists::WordsDocument::Rescued> found = next.FindRescue();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, doc.OwnRescuePath());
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
  std::string error;
  ASSERT_TRUE(
      lists::files::WriteNewFile("lesson/words (не сохранено).txt", kBom + "жираф\r\n", error));
  ASSERT_TRUE(doc_.Open("lesson/words.txt", error)) << error;
  EXPECT_FALSE(doc_.FindRescue());
}

}  // namespace
