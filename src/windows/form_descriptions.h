#pragma once

#include "gui/form_description.h"

// Child-window IDs of the controls that are windows.
enum ControlId : int {
  IdButton1 = 101,
  IdButton2 = 102,
  IdEdit1 = 103,
  IdButton3 = 104,
};

extern const gui::FormDesc TFORM1;
extern const gui::FormDesc TFORM2;
