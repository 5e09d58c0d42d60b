/*
 * Fills a lesson folder in two independent steps, the drill first and then the words, so a drill
 * that is missing, open or not copied does not keep the words out. Each step adds one entry to the
 * result, in placed or in problems, and nothing is thrown away on the way.
 */
#include "lists/session/lesson_folder.h"

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/session/word_sheet.h"
#include "lists/session/words_document.h"

namespace lists {

LessonFolder FillLessonFolder(const std::string& programDir, const std::string& lessonDir,
                              const std::string& wordsName, const std::string& wordsText,
                              const FileOps& ops) {
  LessonFolder result;
  const std::string drill = kDrillProgram;
  const std::string from = paths::Join(programDir, drill);
  if (!files::IsRegularFile(from)) {
    result.problems.push_back({LessonProblem::NoDrill, drill, programDir, {}});
  } else if (const ReplaceResult copied = CopyOver(from, paths::Join(lessonDir, drill), ops);
             copied.ok) {
    result.placed.push_back(drill);
  } else if (copied.held) {
    result.problems.push_back({LessonProblem::DrillOpen, drill, "", {}});
  } else {
    result.problems.push_back({LessonProblem::DrillNotCopied, drill, "", copied.error});
  }

  if (wordsName.empty()) return result;
  const std::string bytes = WordsFileBytes(wordsText);
  const std::string path = paths::Join(lessonDir, wordsName);
  std::string there;
  files::FileError error;
  if (files::Exists(path)) {
    // The words are compared after WordsFromFile has read them, not byte for byte against what
    // would be written: what counts is whether the file holds the same words.
    if (files::ReadInput(path, there, error) && WordsFromFile(there) == wordsText) {
      result.placed.push_back(wordsName);
    } else {
      result.problems.push_back({LessonProblem::OtherWords, wordsName, "", {}});
    }
  } else if (const ReplaceResult written = PutFileInPlace(path, bytes, {}, ops); written.ok) {
    result.placed.push_back(wordsName);
  } else {
    result.problems.push_back({LessonProblem::WordsNotWritten, wordsName, "", written.error});
  }
  return result;
}

}  // namespace lists
