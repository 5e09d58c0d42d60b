#pragma once

#include <string>

// Where the teachers' session finds what is outside the words: the lists
// folder, the program's own files beside it, where the dialogs start, and
// which lists are the ready ones. Paths are UTF-8; every folder here is named
// without a trailing separator, and the list functions take it so.
namespace lists {

// What the window gives the session of the world outside the words.
struct Places {
  std::string program;  // the tool's own file, with the drill and the ready lists beside it
  std::string start;    // the folder it starts in, the first lists folder
  // The teacher's folder for programs' local data, where rescue copies go
  // that the words' own folder does not take, and where the record of the
  // words files the teacher had open is kept; "" for none.
  std::string localData;
};

class SessionPlaces {
 public:
  explicit SessionPlaces(const Places& places);

  // The one folder the lists go to.
  const std::string& Folder() const { return folder_; }
  void SetFolder(const std::string& folder);
  std::string GappedList() const;
  std::string CorrectList() const;

  const std::string& ProgramFolder() const { return programFolder_; }
  std::string Drill() const;
  // The teacher's own folder for rescue copies, and the record of the words
  // files they had open; "" for none.
  const std::string& OwnRescueFolder() const { return ownRescueFolder_; }
  const std::string& RecordPath() const { return recordPath_; }
  // The program's own folder, by any name, gets no lesson folder.
  bool IsProgramFolder(const std::string& folder) const;

  // A list of the ready ones that come with the program.
  bool IsReadyList(const std::string& path) const;
  // Where the Open dialog starts: the ready lists beside the program while
  // no words file of the teacher's is open (words: the file in the window,
  // "" for none), else the lists folder.
  std::string OpenFolder(const std::string& words) const;
  // Where the Save dialogs start: beside the words file, else the lists folder.
  std::string SaveFolder(const std::string& words) const;

 private:
  std::string ReadyLists() const;

  std::string programFolder_;
  std::string ownRescueFolder_;
  std::string recordPath_;
  std::string folder_;
};

}  // namespace lists
