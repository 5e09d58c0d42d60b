#pragma once

#include "gui/form_description.h"

namespace lists::window {

// Child-window IDs of the teachers' window's controls that are windows.
enum ListsControlId : int {
  IdWords = 401,
  IdFindings = 402,
  IdOpen = 403,
  IdSave = 404,
  IdSaveAs = 405,
  IdMake = 406,
  IdCheck = 407,
  IdDrill = 408,
  IdFolder = 409,
  IdCards = 410,
  IdVariants = 411,
  IdFindingText = 412,
};

extern const gui::FormDesc TLISTSFORM;

}  // namespace lists::window
