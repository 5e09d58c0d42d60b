#include "lists/session/lesson_folder.h"

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/session/word_sheet.h"

namespace lists {

LessonFolder FillLessonFolder(const std::string& programDir, const std::string& lessonDir,
                              const std::string& wordsName, const std::string& wordsText,
                              const FileOps& ops) {
  LessonFolder result;
  const std::string drill = kDrillProgram;
  const std::string from = paths::Join(programDir, drill);
  if (!files::IsRegularFile(from)) {
    result.problems.push_back(
        {LessonProblem::NoDrill, "тренажёра " + drill + " нет рядом с этой программой («" +
                                     programDir + "»): скопируйте его в папку урока сами"});
  } else if (const ReplaceResult copied = CopyOver(from, paths::Join(lessonDir, drill), ops);
             copied.ok) {
    result.placed.push_back(drill);
  } else if (copied.held) {
    result.problems.push_back(
        {LessonProblem::DrillOpen,
         "тренажёр " + drill +
             " в этой папке открыт (возможно, на компьютерах учеников): его нужно закрыть, "
             "и только тогда его можно заменить; пока там остался прежний"});
  } else {
    result.problems.push_back(
        {LessonProblem::DrillNotCopied, "тренажёр " + drill + " не скопирован: " + copied.error});
  }

  if (wordsName.empty()) return result;
  const std::string bytes = WordsFileBytes(wordsText);
  const std::string path = paths::Join(lessonDir, wordsName);
  std::string there, error;
  if (files::Exists(path)) {
    if (files::ReadInput(path, there, error) && WordsFromFile(there) == wordsText) {
      result.placed.push_back(wordsName);
    } else {
      result.problems.push_back({LessonProblem::OtherWords,
                                 "файл слов «" + wordsName +
                                     "» там уже есть, и в нём другие слова: он оставлен как был"});
    }
  } else if (const ReplaceResult written = PutFileInPlace(path, bytes, {}, ops); written.ok) {
    result.placed.push_back(wordsName);
  } else {
    result.problems.push_back({LessonProblem::WordsNotWritten,
                               "файл слов «" + wordsName + "» не записан: " + written.error});
  }
  return result;
}

}  // namespace lists
