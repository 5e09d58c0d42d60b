#include "lists/library/lesson_folder.h"

#include "lists/library/files.h"
#include "lists/library/replace_file.h"
#include "lists/library/word_sheet.h"

namespace lists {

namespace {

// Windows programs of ours are a few megabytes; this only keeps a wrong file
// from being read whole.
constexpr std::size_t kMaxProgramSize = 64 * 1024 * 1024;

// Whether path already holds exactly bytes.
bool Holds(const std::string& path, const std::string& bytes) {
  std::string there, error;
  return files::ReadWhole(path, kMaxProgramSize, there, error) && there == bytes;
}

}  // namespace

LessonFolder FillLessonFolder(const std::string& programDir, const std::string& lessonDir,
                              const std::string& wordsName, const std::string& wordsText) {
  LessonFolder result;
  const std::string drill = std::string(kDrillProgram);
  std::string program, error;
  if (!files::IsRegularFile(programDir + drill)) {
    result.problems.push_back("тренажёра " + drill + " нет рядом с этой программой («" +
                              programDir + "»): скопируйте его в папку урока сами");
  } else if (!files::ReadWhole(programDir + drill, kMaxProgramSize, program, error)) {
    result.problems.push_back("тренажёр " + drill + " не скопирован: " + error);
  } else if (Holds(lessonDir + drill, program)) {
    result.placed.push_back(drill);
  } else if (const ReplaceResult copied = ReplaceFile(lessonDir + drill, program); copied.ok) {
    result.placed.push_back(drill);
  } else {
    result.problems.push_back("тренажёр " + drill + " не скопирован: " + copied.error);
  }

  if (wordsName.empty()) return result;
  const std::string bytes = WordsFileBytes(wordsText);
  const std::string path = lessonDir + wordsName;
  std::string there;
  if (files::Exists(path)) {
    if (files::ReadInput(path, there, error) && WordsFromFile(there) == wordsText) {
      result.placed.push_back(wordsName);
    } else {
      result.problems.push_back("файл слов «" + wordsName +
                                "» там уже есть, и в нём другие слова: он оставлен как был");
    }
  } else if (const ReplaceResult written = ReplaceFile(path, bytes); written.ok) {
    result.placed.push_back(wordsName);
  } else {
    result.problems.push_back("файл слов «" + wordsName + "» не записан: " + written.error);
  }
  return result;
}

}  // namespace lists
