#pragma once

#include <optional>
#include <string>

// The words a teacher edits, apart from any window: their file, what was last
// saved, and the rescue copy that keeps unsaved words however the program
// ends. Paths are UTF-8.
namespace lists {

class WordsDocument {
 public:
  // folder: where words without a file of their own keep their rescue copy;
  // own: a folder of the teacher's own for a copy the words' folder does not
  // take ("" for none). Both end in a separator.
  void SetFolders(std::string folder, std::string own);

  const std::string& Path() const { return path_; }  // "" before one is opened or saved
  const std::string& Text() const { return text_; }  // UTF-8, CR LF
  bool Modified() const { return text_ != saved_; }

  // The words as they stand now in the window.
  void Edit(std::string text) { text_ = std::move(text); }
  // Words that come from no file of their own (a folder's pair), as saved.
  void Start(std::string text);
  // Each false with the reason, in Russian, in error; the words stay.
  bool Open(const std::string& path, std::string& error);
  bool Save(const std::string& path, std::string& error);

  // The rescue copy beside the words file (or in the folder before there is one).
  std::string RescuePath() const;
  // The same words' copy in the teacher's own folder; "" without one.
  std::string OwnRescuePath() const;
  // Puts the unsaved words in their rescue copy, beside them or else in the
  // teacher's folder; with nothing unsaved, the copy goes. False when
  // neither place took it.
  bool KeepRescue();
  // The copy is no longer needed: the words are saved, typed back or given up.
  void DropRescue();
  // Where the rescue copy of this document is now, "" when there is none.
  const std::string& KeptAt() const { return keptAt_; }

  struct Rescued {
    std::string path;
    std::string text;
  };
  // A copy an earlier run left of these words, when it holds other words.
  std::optional<Rescued> FindRescue() const;
  // Shows the rescued words as unsaved changes; their copy goes once they are saved.
  void TakeRescue(const Rescued& rescued);

 private:
  std::string folder_, own_;
  std::string path_, text_, saved_;
  std::string keptAt_;
};

}  // namespace lists
