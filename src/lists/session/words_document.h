#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/files/files.h"
#include "lists/files/replace_file.h"

// The words a teacher edits, apart from any window: their file, what was last
// saved, and the rescue copy that keeps unsaved words however the program
// ends. Paths are UTF-8.
//
// A rescue copy belongs to the one document that wrote or took it, and that
// document claims it for as long as it lives (a claim a kill lets go as well).
// A copy claimed by another is live: never offered, written over or deleted.
// A copy no document claims is left as it is until a document takes it.
namespace lists {

// A words file's bytes as the window edits them: decoded as "make" decodes
// them, UTF-8 with CR LF line ends.
std::string WordsFromFile(std::string_view bytes);
// What "Save" writes: UTF-8 with a byte-order mark, CR LF line ends.
std::string WordsFileBytes(std::string_view text);

// Whether a write waits for the disk even where no older copy is at stake:
// at the end of the session, when the window's own copy goes too.
enum class Flush { No, Yes };

class WordsDocument {
 public:
  explicit WordsDocument(FileOps ops = FileOps::System());
  ~WordsDocument();
  WordsDocument(const WordsDocument&) = delete;
  WordsDocument& operator=(const WordsDocument&) = delete;

  // folder: where words without a file of their own keep their rescue copy;
  // own: a folder of the teacher's own for a copy the words' folder does not
  // take ("" for none). Either may end in a separator or not.
  void SetFolders(std::string folder, std::string own);

  const std::string& Path() const { return path_; }  // "" before one is opened or saved
  // The words in UTF-8, CR LF. The window's edit field is where they are
  // typed; this is the one copy the session reads, for the library reaches
  // no window: the checks, a save and the rescue timer read it without it.
  const std::string& Text() const { return text_; }
  bool Modified() const { return text_ != saved_; }

  // The words as they stand now in the window; the words before, given back.
  std::string Edit(std::string text) { return std::exchange(text_, std::move(text)); }
  // Words that come from no file of their own (a folder's pair), as saved.
  void Start(std::string text);
  // Each false with the reason in error; the words stay. Save refuses words
  // too many to open again as TooLarge.
  bool Open(const std::string& path, files::FileError& error);
  // Refuses words that Open would refuse, before anything is written.
  bool Save(const std::string& path, files::FileError& error);
  // The words of a file that is not read now: saved as text ("" for a file
  // that is gone). The rescue copy held before stays where it is, unclaimed,
  // for the next start to offer.
  void Name(const std::string& path, std::string text);

  // The plain name of a rescue copy beside the words file (or in the folder
  // before there is one); a copy of this document's own may be numbered
  // after it: «words (не сохранено 2).txt».
  std::string RescuePath() const;
  // The plain name of the same words' copy in the teacher's own folder; ""
  // without one.
  std::string OwnRescuePath() const;
  // Puts the unsaved words in this document's rescue copy, beside them or
  // else in the teacher's folder, a new one of its own name the first time;
  // with nothing unsaved, the copy goes; words already in it are not written
  // again. The copy is replaced in one step, flushed first, so that the
  // words before are there until the new ones are. A copy another program
  // holds is not waited for: the words go to a new copy of this document's
  // own, and the held one goes once it is free. Flush::Yes at the end of the
  // session. False when the words are not in a copy now.
  bool KeepRescue(Flush flush = Flush::No);
  // The copy is no longer needed: the words are saved, typed back or given up.
  void DropRescue();
  // The copy is left as it is, for the next start to offer: the words are
  // replaced by others that are not saved either.
  void LetGo();
  // Where the rescue copy of this document is now, "" when there is none.
  const std::string& KeptAt() const { return keptAt_; }

  struct Rescued {
    std::string path;
    std::string text;
  };
  // Every copy an earlier run left of these words, beside them and in the
  // teacher's folder, that no live document claims and that holds other
  // words; in the order of their names. A copy is read whatever its size:
  // the window wrote it. One that holds the saved words has served and goes.
  std::vector<Rescued> FindRescue();
  // Shows the rescued words as unsaved changes, and claims their copy for
  // this document, which goes once they are saved. A copy declined needs no
  // call: it stays as it is.
  void TakeRescue(const Rescued& rescued);

 private:
  // The folder of the copies beside the words, their common stem, and the
  // name of the copy numbered n (1 for the plain name) there or in the
  // teacher's folder.
  std::string BesideFolder() const;
  std::string CopyName(int n, bool own) const;
  // The number of the copy of these words that name is, 0 for none.
  int NumberOf(const std::string& name, bool own) const;
  // A new copy of its own name in the words' folder or the teacher's.
  bool WriteNewCopy(const std::string& bytes, Flush flush, bool own, std::string& path,
                    files::Claim& claim) const;

  // Copies of this document's own that another program held when newer
  // words went elsewhere; removed once free.
  struct Held {
    std::string path;
    files::Claim claim;
  };
  void RemoveHeld();

  FileOps ops_;
  std::string folder_, own_;
  std::string path_, text_, saved_;
  std::string keptAt_;
  std::string keptText_;  // the words in keptAt_
  files::Claim claim_;    // on keptAt_
  std::vector<Held> held_;
};

}  // namespace lists
