/*
 * Derives the session's paths from Places and answers which folder a dialog starts in. The
 * program, rescue and record paths are fixed at construction; only the lists folder changes later,
 * through SetFolder. Most answers compare or join names, while IsProgramFolder and OpenFolder also
 * ask the files functions.
 */
#include "lists/session/session_places.h"

#include "drill/list_rules.h"
#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/session/lesson_folder.h"
#include "lists/session/teacher_says.h"

namespace lists {

namespace {

using paths::FolderOf;
using paths::Join;
using paths::SameFolder;
using paths::Trimmed;

constexpr const char* kOwnFolder = "Zhishi";

}  // namespace

// Without localData both own paths stay "", which callers read as none; joining would give a
// relative path instead. The start folder goes through SetFolder, so it is trimmed like later
// ones.
SessionPlaces::SessionPlaces(const Places& places)
    : programFolder_(Trimmed(FolderOf(places.program))),
      ownRescueFolder_(
          places.localData.empty() ? "" : Join(Join(places.localData, kOwnFolder), kRescueFolder)),
      recordPath_(
          places.localData.empty() ? "" : Join(Join(places.localData, kOwnFolder), kRecordName)) {
  SetFolder(places.start);
}

void SessionPlaces::SetFolder(const std::string& folder) {
  folder_ = Trimmed(folder);
}

std::string SessionPlaces::GappedList() const {
  return Join(folder_, drill::GappedListName);
}

std::string SessionPlaces::CorrectList() const {
  return Join(folder_, drill::CorrectListName);
}

std::string SessionPlaces::Drill() const {
  return Join(programFolder_, kDrillProgram);
}

bool SessionPlaces::IsProgramFolder(const std::string& folder) const {
  // The names are compared first; SameFile then catches the program's folder reached by another
  // name.
  return SameFolder(folder, programFolder_) || files::SameFile(folder, programFolder_);
}

std::string SessionPlaces::ReadyLists() const {
  return Join(programFolder_, kReadyListsFolder);
}

bool SessionPlaces::IsReadyList(const std::string& path) const {
  return !path.empty() && SameFolder(FolderOf(path), ReadyLists());
}

std::string SessionPlaces::OpenFolder(const std::string& words) const {
  // The package's sample words are no list of the teacher's either.
  const bool teachers = !words.empty() && !IsReadyList(words) &&
                        !(SameFolder(FolderOf(words), programFolder_) &&
                          paths::SameName(paths::Name(words), kLessonWordsName));
  // If the ready lists folder is missing, the dialog falls back to the lists folder.
  if (!teachers && files::IsDirectory(ReadyLists())) return ReadyLists();
  return folder_;
}

std::string SessionPlaces::SaveFolder(const std::string& words) const {
  return words.empty() || IsReadyList(words) ? folder_ : Trimmed(FolderOf(words));
}

}  // namespace lists
