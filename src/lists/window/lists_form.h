#pragma once

#include <string>

#include "gui/form.h"
#include "gui/list_view.h"
#include "gui/memo.h"
#include "lists/library/word_sheet.h"

// The teachers' window: the words on the left, what the learner will see and
// what the checks find on the right, refreshed as the teacher types; the
// lists are made, checked and tried from here.
class TListsForm : public gui::TForm, private gui::TListSource {
 public:
  TListsForm();
  ~TListsForm() override;

  gui::TButton* OpenButton;
  gui::TButton* SaveButton;
  gui::TButton* SaveAsButton;
  gui::TButton* MakeButton;
  gui::TButton* CheckButton;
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
  void DrillButtonClick(gui::TObject* Sender);
  void FolderButtonClick(gui::TObject* Sender);

  // The steps behind the buttons, after their dialogs. Each says what went
  // wrong in a box of its own; false then.
  bool OpenWordsFile(const std::wstring& path);
  bool SaveWordsFile(const std::wstring& path);
  void CheckFolder(const std::wstring& folder);
  void SetFolder(const std::wstring& folder);

  const lists::WordSheet& Sheet() const { return sheet_; }
  const std::wstring& Folder() const { return folder_; }
  const std::wstring& FilePath() const { return path_; }
  // The words differ from what was last opened or saved.
  bool Modified() const;

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  int RowCount() const override;
  std::wstring Cell(int row, int column) const override;
  gui::TColor RowColor(int row) const override;
  std::wstring Tip(int row) const override;

  void Review();
  void ShowFileName();
  // Asks whether to save changed words first; false when the teacher cancels
  // or the save fails.
  bool ChangesSettled();
  bool Save();
  bool SaveAs();
  int Ask(const std::wstring& text, UINT flags);

  lists::WordSheet sheet_;
  std::string text_;       // the words as last reviewed, UTF-8
  bool blank_ = true;      // no words typed yet: nothing to find fault with
  std::string savedText_;  // as last opened or saved
  std::wstring path_;      // the words file, "" before one is opened or saved
  std::wstring folder_;    // where the lists are made and the drill is started
};

extern TListsForm* ListsForm;
