// The tool's words for what the system reports, and every message a failure
// gives a teacher: Russian, saying what happened and what to do.
#include "lists/words/file_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/files/files.h"
#include "support/file_error.h"
#include "lists/session/teacher_says.h"
#include "lists/words/finding.h"

namespace {

using namespace lists;

struct CodeCase {
  int code;
  const char* says;  // what happened
  const char* todo;  // what to do
};

// The codes a teacher meets, by Windows' own numbers.
const CodeCase kCodes[] = {
    {2, "файл не найден", "проверьте"},
    {3, "папка не найдена", "выберите папку заново"},
    {5, "доступ запрещён", "выберите другую папку"},
    {32, "файл занят другой программой", "закройте его"},
    {33, "часть файла заблокирована другой программой", "закройте её"},
    {39, "на диске нет места", "освободите место"},
    {112, "на диске нет места", "освободите место"},
    {19, "диск защищён от записи", "снимите защиту"},
    {21, "диск не готов", "вставьте диск"},
    {267, "папки больше нет или это не папка", "выберите папку заново"},
    {80, "файл с таким именем уже есть", "удалите или переименуйте"},
    {183, "файл с таким именем уже есть", "удалите или переименуйте"},
    {123, "недопустимое имя", "уберите из него знаки"},
    {206, "слишком длинный путь", "выберите папку ближе"},
    {193, "файл повреждён или это не программа", "распакуйте программу из архива"},
    {8, "не хватает памяти", "закройте другие программы"},
    {14, "не хватает памяти", "закройте другие программы"},
};

TEST(SystemErrorText, SaysWhatHappenedAndWhatToDo) {
  for (const CodeCase& c : kCodes) {
    const std::string text = SystemErrorText(c.code);
    EXPECT_EQ(text.rfind(c.says, 0), 0u) << c.code << ": " << text;
    EXPECT_NE(text.find(c.todo), std::string::npos) << c.code << ": " << text;
  }
  // An unknown code still reads in Russian, with its number to pass on.
  const std::string unknown = SystemErrorText(12345);
  EXPECT_EQ(unknown, UnknownSystemError(12345));
  EXPECT_EQ(unknown.rfind("системная ошибка 12345: повторите", 0), 0u) << unknown;
}

// A file step's failure reads as the system's table says, whatever system
// gave it; the two of the tool's own say why it reads no such file.
TEST(FileErrorText, WordsEveryCode) {
  using E = files::FileError;
  struct Case {
    E error;
    std::string text;
  } const cases[] = {
      {{E::System, kSharingViolation, 0, "a.txt"}, SystemErrorText(kSharingViolation)},
      {{E::Unmapped, 75, 0, "a.txt"}, UnknownSystemError(75)},
      {{E::NotAFile, 0, 0, "a"},
       "это не обычный файл (папка, устройство или канал), а списки читаются только из файлов"},
      {{E::TooLarge, 0, files::kMaxInputSize, "a.txt"},
       "файл больше 1 МБ, это не список слов (в списке из 200 слов несколько килобайт)"},
      {{E::TooLarge, 0, 64 * 1024 * 1024, "Zhishi.exe"}, "файл больше 64 МБ"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorText(c.error), c.text) << c.error;
}

// Words too many to open again are not saved, and the box says why in the
// words of a refusal, not of a file that failed.
TEST(WordsNotSaved, SaysWhatWasRefused) {
  using E = files::FileError;
  struct Case {
    tell::WordsNotSaved message;
    std::string reason;
  } const cases[] = {
      {{"/у/слова.txt", {E::TooLarge, 0, files::kMaxInputSize, "/у/слова.txt"}, ""},
       "слов больше, чем программа потом откроет (файл больше 1 МБ, это не список слов (в "
       "списке из 200 слов несколько килобайт)): уберите лишнее и сохраните снова; пока слова в "
       "окне и в его копии"},
      {{"/у/in1.txt", {}, "in1.txt"}, say::OverOwnFile("in1.txt")},
      {{"/у/слова.txt", {E::System, kDiskFull, 0, "/у/слова.txt"}, ""}, SystemErrorText(kDiskFull)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Say(c.message).text, "Слова не сохранены: файл «" + c.message.path +
                                       "» не записан: " + c.reason +
                                       ".\n\nСлова остались в окне. Сохраните их ещё раз или в "
                                       "другой файл кнопкой «Сохранить как…».");
  }
}

// The drill is started in the lists' folder: when that has gone, the folder
// is named, not where the drill lies.
TEST(DrillNotStartedText, NamesTheOneThatFailed) {
  const std::string drill = "C:\\Программы\\Жи-ши\\Zhishi.exe";
  const std::string folder = "D:\\Уроки\\2 класс";
  struct Case {
    int code;
    bool namesFolder;
    const char* says;
  };
  const Case cases[] = {
      {267, true, "папки больше нет"}, {3, true, "папка не найдена"},
      {21, true, "диск не готов"},     {2, false, "нет файла"},
      {5, false, "доступ запрещён"},   {193, false, "не программа"},
      {8, false, "не хватает памяти"}, {4242, false, "системная ошибка 4242"},
  };
  for (const Case& c : cases) {
    const std::string text = DrillNotStartedText(c.code, drill, folder);
    EXPECT_EQ(text.rfind("Тренажёр ", 0), 0u) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find("«" + folder + "»") != std::string::npos, c.namesFolder) << text;
    EXPECT_EQ(text.find("«" + drill + "»") != std::string::npos, !c.namesFolder) << text;
    // Only a missing drill is about where it lies.
    EXPECT_EQ(text.find("zhishi-lists.exe") != std::string::npos, c.code == 2) << text;
  }
}

// Every message of a failure, with the names of the files it concerns taken
// out: no Latin letter is left, so nothing in it is the system's English.
TEST(FailureMessages, HoldNoLatinLettersButFileNames) {
  const std::string drill = "C:\\Zhishi\\Zhishi.exe";
  const std::string folder = "C:\\Zhishi\\lists";
  const std::string saved = "in1.txt.zhishi-123456.old";
  std::vector<std::string> messages;
  std::vector<int> codes = {0, 1, 12345, -7};
  for (const CodeCase& c : kCodes) codes.push_back(c.code);
  for (int code = 2; code < 2000; ++code) codes.push_back(code);
  for (const int code : codes) {
    messages.push_back(SystemErrorText(code));
    messages.push_back(DrillNotStartedText(code, drill, folder));
    messages.push_back(say::CannotRead(testing_support::SystemFailure(code)));
  }
  messages.push_back(say::CannotRead({files::FileError::NotAFile, 0, 0, ""}));
  messages.push_back(say::CannotRead({files::FileError::TooLarge, 0, files::kMaxInputSize, ""}));
  messages.push_back(say::CannotRead({files::FileError::Unmapped, 75, 0, ""}));
  for (const say::In1Left in1 : {say::In1Left::AsItWas, say::In1Left::New, say::In1Left::Gone}) {
    for (const std::string& name : {std::string(), saved}) {
      for (const bool in2 : {false, true})
        messages.push_back(say::CannotWrite(testing_support::SystemFailure(112), in1, name, in2));
    }
  }
  for (std::string text : messages) {
    const std::string original = text;
    for (const std::string& name :
         {drill, folder, saved, std::string("zhishi-lists.exe"), std::string("Zhishi.exe"),
          std::string("in1.txt"), std::string("in2.txt")}) {
      for (std::size_t at; (at = text.find(name)) != std::string::npos;)
        text.erase(at, name.size());
    }
    for (const char c : text) {
      ASSERT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << original;
    }
  }
}

}  // namespace
