// Every file step of every flow, stopped as a kill or a power cut stops it:
// the k-th file operation fails (a write leaves half its bytes) and every
// later one is refused. A fresh start on what the disk then holds must find
// the newest words offered or in place, every file written before whole, and
// nothing of ours lying about that it does not explain.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/files/files.h"
#include "lists/files/replace_file.h"
#include "lists/session/teacher_session.h"
#include "lists/words/cards.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"
#include "support/sample_words.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"
#include "support/teacher_session_peer.h"

// Named: the test programs are built as one unit.
namespace crash_points {

namespace fs = std::filesystem;
using lists::Answer;
using lists::TeacherSession;
using lists_testing::kBom;

std::string U8(const std::wstring& text) {
  return lists::ToUtf8(std::u32string(text.begin(), text.end()));
}

std::string TenWords(const std::string& more = "") {
  std::string text;
  for (const std::wstring& w : testing_support::Spelled(testing_support::TenMarkedWords()))
    text += U8(w) + "\r\n";
  return text + more;
}

// UTF-8 names both ways, as the tool names files.
fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void Put(const std::string& path, const std::string& bytes) {
  fs::create_directories(FsPath(path).parent_path());
  testing_support::WriteFile(FsPath(path), bytes);
}

// Every file under the scratch folder, by its path from there, and its bytes.
using Disk = std::map<std::string, std::string>;
Disk Snapshot() {
  Disk disk;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::u8string name = entry.path().lexically_relative(".").generic_u8string();
    disk[std::string(name.begin(), name.end())] = lists_testing::ReadBytes(entry.path());
  }
  return disk;
}

// The file operations, counted; from the cut on, the world has stopped.
class PowerCut {
 public:
  int count = 0;
  int cutAt = 0;  // 0: never
  bool armed = false;
  std::string held;  // a file another program holds without leave to delete it

  lists::FileOps Ops() {
    const lists::FileOps system = lists::FileOps::System();
    lists::FileOps ops;
    ops.writeNewFile = [this, system](const std::string& path, std::string_view bytes, bool flush,
                                      lists::files::FileError& error) {
      if (Stopped()) {
        if (count == cutAt) {
          lists::files::FileError ignored;
          system.writeNewFile(path, bytes.substr(0, bytes.size() / 2), false, ignored);
        }
        error = testing_support::SystemFailure(lists::kGenFailure, path);
        return false;
      }
      return system.writeNewFile(path, bytes, flush, error);
    };
    ops.rename = [this, system](const std::string& from, const std::string& to,
                                lists::files::FileError& error, bool& busy) {
      busy = false;
      if (Stopped()) return error = testing_support::SystemFailure(lists::kGenFailure, to), false;
      if (!held.empty() && (from == held || to == held)) {
        busy = true;
        return error = testing_support::SystemFailure(lists::kSharingViolation, to), false;
      }
      return system.rename(from, to, error, busy);
    };
    ops.remove = [this, system](const std::string& path) {
      if (Stopped()) return false;
      if (!held.empty() && path == held) return false;
      return system.remove(path);
    };
    return ops;
  }

 private:
  bool Stopped() {
    if (!armed) return false;
    ++count;
    return cutAt > 0 && count >= cutAt;
  }
};

// Answers yes to every question (replace the lists, take the words), no to
// opening cards, and picks the files a flow names.
class Teacher : public lists::Teacher {
 public:
  std::vector<std::string> choices;
  std::function<void()> replaced;
  std::vector<std::string> told;
  Answer Ask(const lists::Question& question) override {
    return std::holds_alternative<lists::ask::OpenCards>(question) ? Answer::No : Answer::Yes;
  }
  void Tell(const lists::Message& message) override { told.push_back(lists::Say(message).text); }
  lists::Chosen Choose(const lists::Choice&) override {
    lists::Chosen chosen;
    if (!choices.empty()) {
      chosen.path = choices.front();
      choices.erase(choices.begin());
    }
    return chosen;
  }
  void WordsReplaced() override {
    if (replaced) replaced();
  }
};

class System : public lists::System {
 public:
  int StartProgram(const std::string&, const std::string&) override { return 0; }
  long OpenDocument(const std::string&) override { return 42; }
  void HoldEnd(const std::string&) override {}
  void ReleaseEnd() override {}
  void StartRescueTimer(unsigned) override {}
  void StopRescueTimer() override {}
};

const lists::Places kPlaces{"program/zhishi-lists", "lesson", "own"};

// One run of a flow: its sessions, and what it says must survive.
struct FlowRun {
  explicit FlowRun(PowerCut& c) : cut(c) {}
  PowerCut& cut;
  Teacher teacher;
  System system;
  std::vector<std::unique_ptr<TeacherSession>> sessions;
  // Words that must be offered or in a words file afterwards, if the world
  // stopped after this was said: one of the set for each window (slot), by
  // the last that was said before the stop.
  struct Kept {
    int slot;
    int at;  // file steps taken before it was said
    std::set<std::string> words;
  };
  std::vector<Kept> kept;
  // Where words stand under their own name.
  std::set<std::string> wordsFiles{"lesson/words.txt", "program/words.txt"};

  void Keep(std::set<std::string> words, int slot = 0) {
    kept.push_back({slot, cut.count, std::move(words)});
  }

  TeacherSession& Session(const lists::Places& places = kPlaces) {
    sessions.push_back(std::make_unique<TeacherSession>(teacher, system, places, cut.Ops()));
    sessions.back()->Start();
    return *sessions.back();
  }
  void Type(TeacherSession& s, const std::string& more) { s.Edit(s.Text() + more); }
  void Arm() { cut.armed = true; }
};

struct Flow {
  const char* name;
  // Before the world stops: the disk as it stands, not counted.
  std::function<void()> prepare;
  std::function<void(FlowRun&)> run;
};

const std::string kOld = "жираф\r\nчаща\r\n";

const Flow kFlows[] = {
    {"the rescue copy's first write", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Arm();
       r.Type(s, "шуба\r\n");
       r.Keep({TenWords(), TenWords("шуба\r\n")});
       s.Unsaved().RescueDue();
     }},
    {"the rescue copy written over", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.Arm();
       r.Type(s, "щука\r\n");
       r.Keep({TenWords("шуба\r\n"), TenWords("шуба\r\nщука\r\n")});
       s.Unsaved().RescueDue();
     }},
    {"the rescue copy held by another program", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.cut.held = lists::TeacherSessionPeer{s}.Document().KeptAt();
       r.Arm();
       r.Type(s, "щука\r\n");
       r.Keep({TenWords("шуба\r\n"), TenWords("шуба\r\nщука\r\n")});
       s.Unsaved().RescueDue();
       r.Type(s, "чаща\r\n");
       r.Keep({TenWords("шуба\r\nщука\r\n"), TenWords("шуба\r\nщука\r\nчаща\r\n")});
       s.Unsaved().RescueDue();
     }},
    {"the rescue copy of another words file",
     [] {
       Put("lesson/мои слова.txt", TenWords());
       Put("own/Zhishi/Открытые файлы слов.txt", "lesson/мои слова.txt\r\n");
     },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.Arm();
       r.Type(s, "щука\r\n");
       r.Keep({TenWords("шуба\r\n"), TenWords("шуба\r\nщука\r\n")});
       s.Unsaved().RescueDue();
     }},
    {"save", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.Arm();
       r.Keep({TenWords("шуба\r\n")});
       s.Save();
     }},
    {"save as a new file", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.Arm();
       r.Keep({TenWords("шуба\r\n")});
       r.wordsFiles.insert("lesson/мои слова.txt");
       r.teacher.choices = {"lesson/мои слова.txt"};
       s.SaveAs();
     }},
    {"save as over another file",
     [] {
       Put("lesson/words.txt", TenWords());
       Put("lesson/другие.txt", kBom + kOld);
     },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Type(s, "шуба\r\n");
       s.Unsaved().RescueDue();
       r.Arm();
       r.Keep({TenWords("шуба\r\n")});
       r.wordsFiles.insert("lesson/другие.txt");
       r.teacher.choices = {"lesson/другие.txt"};
       s.SaveAs();
     }},
    {"make lists",
     [] {
       Put("program/words.txt", TenWords());
       Put("program/in1.txt", "old1\r\n");
       Put("program/in2.txt", "old2\r\n");
     },
     [](FlowRun& r) {
       TeacherSession& s = r.Session({"program/zhishi-lists", "program", "own"});
       r.Arm();
       s.MakeLists();
     }},
    {"make lists with the lesson folder",
     [] {
       Put("program/Zhishi.exe", "drill, new");
       Put("lesson/Zhishi.exe", "drill, old");
       Put("lesson/in1.txt", "old1\r\n");
       Put("lesson/in2.txt", "old2\r\n");
     },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       s.Edit(TenWords());
       s.Unsaved().RescueDue();
       r.Arm();
       r.Keep({TenWords()});
       s.MakeLists();
     }},
    {"cards",
     [] {
       Put("lesson/words.txt", TenWords());
       Put("lesson/words.rtf", "old cards");
     },
     [](FlowRun& r) {
       TeacherSession& s = r.Session();
       r.Arm();
       lists::TeacherSessionPeer{s}.SaveCards("lesson/words.rtf", 1);
     }},
    {"the command line's make --force",
     [] {
       Put("lesson/in1.txt", "old1\r\n");
       Put("lesson/in2.txt", "old2\r\n");
     },
     [](FlowRun& r) {
       r.Arm();
       lists::WriteListPair("lesson/", lists::MakeLists(TenWords(), "words.txt"), true,
                            r.cut.Ops());
     }},
    {"the command line's cards --force", [] { Put("lesson/words.rtf", "old cards"); },
     [](FlowRun& r) {
       const lists::MadeLists made = lists::MakeLists(TenWords(), "words.txt");
       r.Arm();
       lists::WriteCardsFile("lesson/words.rtf",
                             lists::CardsDocument(lists::ChooseCardWords(made).words, {}), true,
                             r.cut.Ops());
     }},
    {"two windows on one file", [] { Put("lesson/words.txt", TenWords()); },
     [](FlowRun& r) {
       TeacherSession& a = r.Session();
       TeacherSession& b = r.Session();
       r.Type(a, "шуба\r\n");
       a.Unsaved().RescueDue();
       r.Type(b, "щука\r\n");
       b.Unsaved().RescueDue();
       r.Arm();
       r.Type(a, "шило\r\n");
       r.Type(b, "чаща\r\n");
       r.Keep({TenWords("шуба\r\n"), TenWords("шуба\r\nшило\r\n")});
       r.Keep({TenWords("щука\r\n"), TenWords("щука\r\nчаща\r\n")}, 1);
       a.Unsaved().RescueDue();
       b.Unsaved().RescueDue();
     }},
};

// Ours, and explained: a rescue copy offered, a lock file, the record.
bool Explained(const std::string& path, const std::set<std::string>& offered) {
  const std::string name = Utf8Of(FsPath(path).filename());
  if (name.starts_with("~$") && name.ends_with(".lock")) return true;
  if (name.find(" (не сохранено") != std::string::npos) return offered.contains(name);
  return false;
}

class CrashPointsTest : public testing::TestWithParam<Flow> {};

TEST_P(CrashPointsTest, AFreshStartFindsEveryWordAndEveryFileWhole) {
  const Flow& flow = GetParam();
  // Once whole, to count the steps and to see what the flow writes.
  int steps = 0;
  Disk before, after;
  {
    testing_support::ScratchDir scratch;
    flow.prepare();
    before = Snapshot();
    PowerCut cut;
    {
      FlowRun run(cut);
      flow.run(run);
    }
    steps = cut.count;
    after = Snapshot();
  }
  ASSERT_GT(steps, 0);
  RecordProperty("crash_points", steps);
  std::cout << "[ crash points ] " << flow.name << ": " << steps << "\n";

  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("stopped at step " + std::to_string(k) + " of " + std::to_string(steps));
    testing_support::ScratchDir scratch;
    flow.prepare();
    PowerCut cut;
    cut.cutAt = k;
    std::map<int, std::set<std::string>> kept;  // by slot
    std::set<std::string> wordsFiles;
    {
      FlowRun run(cut);
      flow.run(run);
      for (const FlowRun::Kept& said : run.kept)
        if (said.at < k) kept[said.slot] = said.words;
      wordsFiles = run.wordsFiles;
      // The sessions go as a kill ends them: nothing more is written.
    }

    // The next start, on what is there.
    Teacher teacher;
    System system;
    std::optional<TeacherSession> next;
    std::vector<std::string> offered;
    std::set<std::string> offeredNames;
    teacher.replaced = [&] {
      offered.push_back(next->Text());
      if (!lists::TeacherSessionPeer{*next}.Document().KeptAt().empty())
        offeredNames.insert(
            Utf8Of(FsPath(lists::TeacherSessionPeer{*next}.Document().KeptAt()).filename()));
    };
    next.emplace(teacher, system, kPlaces);
    next->Start();
    // What the window shows at once stands in place too.
    offered = {next->Text()};
    next->OfferRescue();
    const Disk disk = Snapshot();

    for (const auto& [slot, words] : kept) {
      bool found = false;
      for (const std::string& text : offered) found = found || words.contains(text);
      for (const std::string& file : wordsFiles) {
        const auto it = disk.find(file);
        found = found || (it != disk.end() && words.contains(lists::WordsFromFile(it->second)));
      }
      EXPECT_TRUE(found) << "lost: " << *words.rbegin();
    }
    // Every file the flow wrote or found is whole: as it was, or as a whole run leaves it.
    for (const auto& [path, bytes] : disk) {
      if (Explained(path, offeredNames) || path == "own/Zhishi/Открытые файлы слов.txt") continue;
      const bool was = before.contains(path) && before.at(path) == bytes;
      const bool becomes = after.contains(path) && after.at(path) == bytes;
      EXPECT_TRUE(was || becomes) << path << " is neither as it was nor as it becomes: " << bytes;
    }
    for (const auto& [path, bytes] : before)
      EXPECT_TRUE(disk.contains(path) || !after.contains(path)) << path << " is gone";
    // The lists are one pair: both as they were, or both new.
    for (const std::string folder : {"lesson/", "program/"}) {
      const std::string in1 = folder + "in1.txt", in2 = folder + "in2.txt";
      auto at = [&](const Disk& d, const std::string& p) {
        return d.contains(p) ? d.at(p) : std::string("none");
      };
      const bool old = at(disk, in1) == at(before, in1) && at(disk, in2) == at(before, in2);
      const bool made = at(disk, in1) == at(after, in1) && at(disk, in2) == at(after, in2);
      EXPECT_TRUE(old || made) << folder << ": in1.txt and in2.txt are no pair";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFlow, CrashPointsTest, testing::ValuesIn(kFlows),
                         [](const testing::TestParamInfo<Flow>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           return name;
                         });

}  // namespace crash_points
