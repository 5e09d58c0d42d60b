#pragma once

#include "gui/form_description.h"

// Stable control IDs: child-window IDs of the buttons and the edit field, and
// the same kind of number for the windowless labels and image.
enum ControlId : int {
  IdButton1 = 101,
  IdButton2 = 102,
  IdEdit1 = 103,
  IdButton3 = 104,
  IdLabel1 = 201,
  IdLabel3 = 202,
  IdLabel2 = 203,
  IdLabel4 = 204,
  IdImage1 = 301,
};

extern const gui::FormDesc TFORM1;
extern const gui::FormDesc TFORM2;
