#pragma once

#include <string>

#include "lists/session/teacher_session.h"

// The steps behind the session's flows, for tests that take them one at a
// time: the window reaches them only through the flows.
namespace lists {

struct TeacherSessionPeer {
  TeacherSession& s;

  bool OpenFile(const std::string& path) { return s.OpenFile(path); }
  bool SaveFile(const std::string& path) { return s.SaveFile(path); }
  void SetFolder(const std::string& folder) { s.SetFolder(folder); }
  void CheckFolder(const std::string& folder) { s.CheckFolder(folder); }
  bool SaveCards(const std::string& path, int variants) { return s.SaveCards(path, variants); }
  bool OpenDocument(const std::string& path) { return s.OpenDocument(path); }
  bool ListsMatchWords() const { return s.ListsMatchWords(); }
  const WordsDocument& Document() const { return s.document_; }
  std::string OpenFolder() const { return s.places_.OpenFolder(s.Path()); }
};

}  // namespace lists
