#pragma once

#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lists/files/files.h"
#include "lists/words/finding.h"
#include "lists/session/lesson_folder.h"

// What the teachers' tool asks and tells a teacher, as typed values, and the
// one place they become Russian. A window shows the box that Say makes; a
// test reads the value or the text. Names and paths are UTF-8.
namespace lists {

// The dialogs a teacher chooses a file or a folder in.
enum class Dialog { Open, Save, ListsFolder, CheckFolder, Cards };

namespace ask {
// Changed words, before they would be lost.
struct SaveChanges {
  std::string name;  // of the words file, or the one Save would offer
};
// A pair is in the folder already.
struct ReplaceLists {
  std::string folder;
};
// The folder's lists are not the words in the window, before the drill starts.
struct MakeListsFirst {
  std::string folder;
  bool haveGapped = false, haveCorrect = false;
};
// Cards were saved; shall they be opened?
struct OpenCards {
  std::string path;
  std::string summary;  // CardsSummary's
  std::vector<Finding> leftOut;
};
// A rescue copy an earlier run left of these words.
struct TakeRescued {
  std::string rescue;  // the copy's name, or its whole path when it is not beside the words
  // The words file's name, or its whole path when it is another than the one
  // in the window; "" for words of no file.
  std::string file;
  bool missing = false;  // the words file itself is gone
};
}  // namespace ask

using Question = std::variant<ask::SaveChanges, ask::ReplaceLists, ask::MakeListsFirst,
                              ask::OpenCards, ask::TakeRescued>;

namespace tell {
struct FileNotOpened {
  std::string path;
  files::FileError error;
};
// TooLarge: more words than Open would take again.
struct WordsNotSaved {
  std::string path;
  files::FileError error;
  std::string overOwn;  // else the name of the program's own file the words would be saved over
};
// A dialog could not be shown or answer; error as the system gave it.
struct DialogFailed {
  Dialog dialog;
  long error = 0;
  std::string folder;  // the lists folder, which stayed
};
struct ListsRefused {
  int errors = 0;
  std::vector<Finding> findings;
};
struct ListsNotWritten {
  std::string folder;  // named once; the findings' files are in it
  std::vector<Finding> findings;
};
// The teacher would not have the folder's lists replaced.
struct ListsKept {
  std::string folder;
};
// The drill opens on lists the teacher kept, not made from the words.
struct DrillOnOldLists {
  std::string folder;
};
struct ListsMade {
  int words = 0;
  std::string folder;
  // What was put beside them for a lesson; none in the program's own folder.
  std::optional<LessonFolder> lesson;
  std::string wordsName;
};
struct FolderChecked {
  std::string folder;  // named once; the findings' files are in it
  int pairs = 0;
  std::vector<Finding> findings;
};
struct NoWordsForCards {};
struct NoSoundWordForCards {
  std::vector<Finding> findings;
};
struct CardsNotSaved {
  std::vector<Finding> findings;
};
struct DocumentNotOpened {
  long code = 0;  // ShellExecute's, 32 or below
  std::string path;
};
// The file worked on last is gone; opened: what the window shows instead.
struct LastFileGone {
  std::string path, opened;
};
struct DrillNotStarted {
  int code = 0;  // the system's error
  std::string drill, folder;
};
}  // namespace tell

using Message =
    std::variant<tell::FileNotOpened, tell::WordsNotSaved, tell::DialogFailed, tell::ListsRefused,
                 tell::ListsNotWritten, tell::ListsMade, tell::FolderChecked, tell::NoWordsForCards,
                 tell::NoSoundWordForCards, tell::CardsNotSaved, tell::DocumentNotOpened,
                 tell::DrillNotStarted, tell::ListsKept, tell::DrillOnOldLists, tell::LastFileGone>;

enum class Answer { Yes, No, Cancel };

// A box as a window shows it.
struct Box {
  enum class Buttons { Ok, YesNo, YesNoCancel };
  enum class Icon { Information, Warning, Error, Question };
  std::string text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::Information;
  bool noByDefault = false;
};

Box Say(const Question& question);
// A lesson folder's problem, one line.
std::string LessonProblemText(const LessonProblem& problem);
Box Say(const Message& message);
// A box fits the smallest school screen, 800x600, whole: the findings it
// lists take no more lines than this as a box wraps them, the rest are
// counted ("…и ещё 5 сообщений").
constexpr std::size_t kBoxLines = 16;
// About as many letters as a line of a box holds: Wine's boxes are the
// narrowest, about 320 pixels at 96 pixels per inch.
constexpr std::size_t kBoxLineLetters = 44;
// The findings a box shows, one a line; the folder's name left out of their files.
std::string BoxLines(const std::vector<Finding>& findings, const std::string& folder = "");

// A dialog's title, and for the file dialogs the kinds of file it offers
// ("name|*.ext|" each) and the extension a bare name gets.
struct DialogWords {
  std::string title;
  std::string filter;
  std::string extension;
};
DialogWords SayDialog(Dialog dialog);

// Why a dialog could not be shown or answer: the common dialogs' extended
// error, or a failing HRESULT, by their fixed values.
std::string DialogErrorText(long error);
// The error box's text for an exception no handler caught.
std::string ErrorBoxText(std::exception_ptr error);

// The names of the files and folders the tool makes or offers a teacher.
// Ready word lists ship in this folder beside the program.
inline constexpr const char* kReadyListsFolder = "Готовые списки";
// Words of no file of their own, where a name is wanted for them.
inline constexpr const char* kNoFileWords = "слова";
// A rescue copy's name is the words file's stem, this, then ")":
// "words (не сохранено).txt".
inline constexpr const char* kUnsavedMark = " (не сохранено";
// Below the program's own folder in the user's local data: the rescue copies
// of words of no file, and the record of the words files open.
inline constexpr const char* kRescueFolder = "Несохранённые слова";
inline constexpr const char* kRecordName = "Открытые файлы слов.txt";
// What the Save dialog offers for cards of words of no file.
inline constexpr const char* kCardsName = "карточки.rtf";

// The window's title, as Notepad's reads: the file's name first.
std::string WindowTitle(const std::string& path);
inline constexpr const char* kWindowTitle = "Списки слов для тренажёра";

// The lines the window shows beside the words.
std::string FolderLine(const std::string& folder);
std::string FileLine(const std::string& path, bool modified);
std::string BlankSheetLine();
// The row of findings about the list as a whole.
std::string WholeListLine();
// A row of findings in full, under the list: line (0 for the whole list),
// what the learner sees, the remark.
std::string FindingPaneText(int line, const std::string& gapped, const std::string& remark);
// The boxes' buttons, in Russian whatever the language of the system.
struct ButtonWords {
  const char* ok = "ОК";
  const char* yes = "&Да";
  const char* no = "&Нет";
  const char* cancel = "Отмена";
};
// Why sign-out and shut-down wait, as Windows shows it.
std::string ShutdownBlockText();

}  // namespace lists
