#pragma once

#include "drill/exercise_task.h"
#include "drill/word_lists.h"
#include "gui/form.h"

// The main window: shows the gapped word, takes the answer, and binds the one
// exercise task to its controls.
class TForm1 : public gui::TForm {
 public:
  TForm1();

  gui::TButton* Button1;
  gui::TButton* Button2;
  gui::TLabel* Label1;
  gui::TEdit* Edit1;
  gui::TLabel* Label3;
  gui::TButton* Button3;
  gui::TLabel* Label2;
  gui::TLabel* Label4;

  void Button1Click(gui::TObject* Sender);
  void FormCreate(gui::TObject* Sender);
  void Button2Click(gui::TObject* Sender);
  void Button3Click(gui::TObject* Sender);

 private:
  void ShowResult(gui::TColor color, const std::wstring& text);
};

extern TForm1* Form1;
// The one task and the one pair of word lists of the run.
extern drill::ExerciseTask Task;
extern drill::WordLists Lists;
