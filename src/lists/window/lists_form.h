#pragma once

#include <memory>
#include <string>

#include "gui/edit.h"
#include "gui/form.h"
#include "gui/list_view.h"
#include "gui/memo.h"
#include "lists/session/teacher_session.h"
#include "lists/window/findings_table.h"
#include "lists/window/windows_system.h"

namespace lists::window {

// The teachers' window: the words on the left, what the learner will see and
// what the checks find on the right, refreshed as the teacher types. What
// its buttons do, and what it asks and says, is the session's; the window
// shows it, asks the teacher through its boxes and dialogs, and wires its
// controls to the session in code.
class TListsForm : public gui::TForm, private lists::Teacher {
 public:
  TListsForm();
  ~TListsForm() override;

  gui::TButton* OpenButton;
  gui::TButton* SaveButton;
  gui::TButton* SaveAsButton;
  gui::TButton* MakeButton;
  gui::TButton* CheckButton;
  gui::TButton* CardsButton;
  gui::TEdit* Variants;
  gui::TButton* DrillButton;
  gui::TLabel* FolderLabel;
  gui::TButton* FolderButton;
  gui::TMemo* Words;
  gui::TListView* Findings;
  gui::TMemo* FindingText;
  gui::TLabel* Summary;
  gui::TLabel* FileLabel;

  lists::TeacherSession& Session() { return *session_; }
  const lists::TeacherSession& Session() const { return *session_; }
  // Runs a step of the session as a button does, and shows what it left.
  template <typename Step>
  auto Do(Step step) {
    struct Shown {
      TListsForm& form;
      ~Shown() { form.ShowState(); }
    } shown{*this};
    return step(*session_);
  }

 protected:
  bool CloseQuery() override;

 private:
  // lists::Teacher, through the window's boxes and dialogs.
  lists::Answer Ask(const lists::Question& question) override;
  void Tell(const lists::Message& message) override;
  lists::Chosen Choose(const lists::Choice& choice) override;
  void WordsReplaced() override;

  void Wire();
  void Create();
  int ShowBox(const lists::Box& box);
  void WordsChange();
  void FindingsClick();
  // The chosen row's remark in full, under the list.
  void ShowFindingText();
  // The number of card variants as the field holds it, set right in the field.
  void TakeVariants();
  // The sheet, whole or the rows of a change, and the lines under it.
  void ShowSheet(const lists::SheetChange& change);
  void ShowState();
  // The line of the words' file, which typing changes.
  void ShowFileLine();

  TWindowsSystem system_;
  std::unique_ptr<lists::TeacherSession> session_;
  TFindingsTable table_;
};

extern TListsForm* ListsForm;

}  // namespace lists::window
