#pragma once

#include "gui/form.h"

// The rule window: the rule as one picture; it cannot be moved, and closing it
// only hides it.
class TForm2 : public gui::TForm {
 public:
  TForm2();

  gui::TImage* Image1;

  void FormCreate(gui::TObject* Sender);

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

extern TForm2* Form2;

// Shows the rule window; does nothing at all while it is shown.
void ShowRuleWindow();
