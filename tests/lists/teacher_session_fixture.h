#pragma once

// The teachers' session without its window, against a teacher who answers
// from a script and a system that records what it was asked to do.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/session/teacher_session.h"
#include "lists/words/text.h"
#include "support/sample_words.h"
#include "support/scratch_dir.h"
#include "support/teacher_session_peer.h"

namespace session_testing {

namespace fs = std::filesystem;
using lists::Answer;
using lists::Chosen;
using lists::Dialog;
using lists::TeacherSession;
using Peer = lists::TeacherSessionPeer;
using lists_testing::kBom;
using lists_testing::ReadBytes;

inline std::string U8(const std::wstring& text) {
  return lists::ToUtf8(std::u32string(text.begin(), text.end()));
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The Latin letters of a text outside the names it gives.
inline std::string LatinLetters(std::string text, const std::vector<std::string>& names = {}) {
  for (const std::string& name : names)
    for (std::size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;)
      text.erase(at, name.size());
  std::string latin;
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) latin += c;
  return latin;
}

// A teacher who answers from a script: each question takes the next answer,
// each dialog the next choice; running out of either fails the test.
class ScriptedTeacher : public lists::Teacher {
 public:
  std::deque<Answer> answers;
  std::deque<Chosen> choices;
  std::vector<lists::Question> asked;
  std::vector<lists::Message> told;
  std::vector<lists::Choice> dialogs;
  int replaced = 0;
  std::function<void()> whileAsked;  // what else happens while a question is open
  std::function<Chosen(const lists::Choice&)> choosing;  // the choices, when not scripted

  Answer Ask(const lists::Question& question) override {
    asked.push_back(question);
    if (whileAsked) whileAsked();
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << lists::Say(question).text;
      return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(const lists::Message& message) override { told.push_back(message); }
  Chosen Choose(const lists::Choice& choice) override {
    dialogs.push_back(choice);
    if (choosing) return choosing(choice);
    if (choices.empty()) {
      ADD_FAILURE() << "unexpected dialog: " << lists::SayDialog(choice.dialog).title;
      return Chosen();
    }
    Chosen chosen = choices.front();
    choices.pop_front();
    return chosen;
  }
  void WordsReplaced() override { ++replaced; }

  // What the teacher read, box by box.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& q : asked) texts.push_back(lists::Say(q).text);
    for (const auto& m : told) texts.push_back(lists::Say(m).text);
    return texts;
  }
  template <class T>
  const T* Told(std::size_t i = 0) const {
    return i < told.size() ? std::get_if<T>(&told[i]) : nullptr;
  }
};

class RecordingSystem : public lists::System {
 public:
  struct Started {
    std::string program, folder;
  };
  std::vector<Started> started;
  int startResult = 0;
  std::vector<std::string> documents;
  long documentResult = 42;         // opened
  std::vector<std::string> events;  // "hold", "release", "timer", "stop"

  int StartProgram(const std::string& program, const std::string& folder) override {
    started.push_back({program, folder});
    return startResult;
  }
  long OpenDocument(const std::string& path) override {
    documents.push_back(path);
    return documentResult;
  }
  void HoldEnd(const std::string&) override { events.push_back("hold"); }
  void ReleaseEnd() override { events.push_back("release"); }
  void StartRescueTimer(unsigned) override {
    events.push_back("timer");
    timing = true;
  }
  void StopRescueTimer() override {
    events.push_back("stop");
    timing = false;
  }
  // The timer runs out, as a repeating one does each time until it is
  // stopped: the interface promises one call, and nothing here makes it so.
  bool timing = false;
  void Tick(TeacherSession& session) {
    if (timing) session.Unsaved().RescueDue();
  }
};

// Paths in UTF-8 both ways, as the tool names files: std::filesystem takes a
// narrow string in the ANSI code page on Windows.
inline fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
// The names in the current folder.
inline std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.insert(Utf8Of(entry.path().filename()));
  return names;
}

inline Chosen Picked(const std::string& path) {
  Chosen chosen;
  chosen.path = path;
  return chosen;
}
inline Chosen Cancelled() {
  return Chosen();
}
inline Chosen FailedWith(long error) {
  Chosen chosen;
  chosen.error = error;
  return chosen;
}

inline std::string TenWordsText() {
  std::string text;
  for (const std::wstring& w : testing_support::Spelled(testing_support::TenMarkedWords()))
    text += U8(w) + "\r\n";
  return text;
}

class TeacherSessionTest : public testing::Test {
 protected:
  TeacherSessionTest()
      : dir_(Utf8Of(scratch_.Path())), program_(Utf8Of(scratch_.Path() / "program")) {
    fs::create_directory(FsPath(program_));
  }

  // The session in the scratch folder, started as the window starts it;
  // own: with a folder of the teacher's own for program data.
  TeacherSession& Start(bool own = false) {
    session_.emplace(teacher_, system_,
                     lists::Places{program_ + "/zhishi-lists", dir_, own ? Path("own") : ""});
    session_->Start();
    return *session_;
  }
  std::string Path(const std::string& name) const { return Utf8Of(At(name)); }
  fs::path At(const std::string& name) const { return FsPath(dir_) / FsPath(name); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(At(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadBytes(At(name)); }
  std::string FolderArg() const { return Utf8Of(FsPath(dir_) / ""); }
  // Types a line at the end of the words, as the window hands every keystroke on.
  void Type(const std::string& more) { session_->Edit(session_->Text() + more); }
  // The teacher's script: the answers to the questions in turn, and what the
  // dialogs pick in turn, a file or folder named in the scratch folder.
  void Script(std::span<const Answer> answers, std::span<const Chosen> choices = {}) {
    teacher_.answers.assign(answers.begin(), answers.end());
    for (Chosen chosen : choices) {
      if (chosen.path) chosen.path = Path(*chosen.path);
      teacher_.choices.push_back(chosen);
    }
  }

  testing_support::ScratchDir scratch_;
  const std::string dir_, program_;
  ScriptedTeacher teacher_;
  RecordingSystem system_;
  std::optional<TeacherSession> session_;
};

}  // namespace session_testing
