#pragma once

#include <optional>
#include <string>

#include "gui/form.h"
#include "gui/handles.h"
#include "gui/list_view.h"
#include "gui/memo.h"
#include "lists/library/cards.h"
#include "lists/library/lesson_folder.h"
#include "lists/library/word_sheet.h"
#include "lists/library/words_document.h"
#include "lists/window/findings_table.h"
#include "lists/window/unsaved_words.h"

// The teachers' window: the words on the left, what the learner will see and
// what the checks find on the right, refreshed as the teacher types; the
// lists are made, checked and tried from here. lists_form.cpp wires the
// window's handlers; list_commands.cpp holds what its buttons do.
class TListsForm : public gui::TForm {
 public:
  TListsForm();
  ~TListsForm() override;

  gui::TButton* OpenButton;
  gui::TButton* SaveButton;
  gui::TButton* SaveAsButton;
  gui::TButton* MakeButton;
  gui::TButton* CheckButton;
  gui::TButton* CardsButton;
  gui::TButton* DrillButton;
  gui::TLabel* FolderLabel;
  gui::TButton* FolderButton;
  gui::TMemo* Words;
  gui::TListView* Findings;
  gui::TLabel* Summary;
  gui::TLabel* FileLabel;

  void FormCreate(gui::TObject* Sender);
  void WordsChange(gui::TObject* Sender);
  void FindingsClick(gui::TObject* Sender);
  void OpenButtonClick(gui::TObject* Sender);
  void SaveButtonClick(gui::TObject* Sender);
  void SaveAsButtonClick(gui::TObject* Sender);
  void MakeButtonClick(gui::TObject* Sender);
  void CheckButtonClick(gui::TObject* Sender);
  void CardsButtonClick(gui::TObject* Sender);
  void DrillButtonClick(gui::TObject* Sender);
  void FolderButtonClick(gui::TObject* Sender);

  // The steps behind the buttons, after their dialogs. Each says what went
  // wrong in a box of its own; false then.
  bool OpenWordsFile(const std::wstring& path);
  bool SaveWordsFile(const std::wstring& path);
  // The dialogs behind the buttons.
  enum class Dialog { Open, Save, ListsFolder, CheckFolder, Cards };
  static std::wstring DialogTitle(Dialog dialog);
  // Says that a dialog could not be shown or answer (DialogResult's Error),
  // and what stayed as it was.
  void DialogFailed(Dialog dialog, long error);
  // Checks another folder's pair; the folder the lists go to stays.
  void CheckFolder(const std::wstring& folder);
  void SetFolder(const std::wstring& folder);
  // Cards to print of the words at path, offered to be opened at once.
  bool SaveCards(const std::wstring& path, int variants);
  // The document in the program Windows has for it.
  bool OpenDocument(const std::wstring& path);
  // Makes the pair in the folder, asking before it replaces one; false when
  // nothing was written.
  bool MakeLists(bool announce = true);
  // Where the Open dialog starts: the ready lists beside the program while no
  // words file of the teacher's is open, else the lists folder.
  std::wstring OpenFolder() const;
  // A list of the ready ones that come with the program.
  static bool IsReadyList(const std::wstring& path);

  const lists::WordSheet& Sheet() const { return table_.Sheet(); }
  const std::wstring& Folder() const { return folder_; }
  std::wstring FilePath() const;
  // The words differ from what was last opened or saved.
  bool Modified() const { return document_.Modified(); }
  // The folder's in1.txt and in2.txt hold exactly what making the lists from
  // the words would write now.
  bool ListsMatchWords() const;
  // The reason this window holds up sign-out and shut-down, "" when it does not.
  std::wstring ShutdownBlockReason() const;
  // Where the unsaved words are kept meanwhile, beside their file.
  std::wstring RescuePath() const;

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  bool CloseQuery() override;

 private:
  void Review();
  void ShowFileName();
  // The buttons' commands, dialogs first.
  void OpenChosenFile();
  void CheckChosenFolder();
  // The folder chosen in the folder dialog; none when the teacher cancels or
  // the dialog fails, which a box then explains.
  std::optional<std::wstring> ChosenFolder(Dialog dialog);
  void SaveChosenCards();
  void ChooseFolder();
  void StartDrill();
  // The words as the document holds them, shown in the window.
  void ShowDocument();
  bool Save();
  bool SaveAs();
  // Where the Save dialogs open: beside the words file, else the lists folder.
  std::wstring SaveFolder() const;
  // Asks whether to make the lists first when the folder's differ from the
  // words; false when the teacher cancels or making them fails.
  bool DrillListsSettled();
  // Puts the drill and the words beside lists just made in a folder other
  // than the program's own, so that it can be handed out as it is; none there.
  std::optional<lists::LessonFolder> FillLessonFolder();
  // The words file's name in a lesson folder.
  std::wstring LessonWordsName() const;
  int Ask(const std::wstring& text, UINT flags);
  // The words that go on cards; none, and a box that says why, when no word
  // can.
  std::optional<lists::CardWords> WordsForCards();

  TFindingsTable table_;
  lists::WordsDocument document_;
  TUnsavedWords unsaved_;
  std::wstring folder_;   // where the lists are made and the drill is started
  bool closing_ = false;  // the question before closing is open
};

extern TListsForm* ListsForm;
