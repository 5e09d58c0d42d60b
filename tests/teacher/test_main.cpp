#include <gtest/gtest.h>

#include "gui/application.h"
#include "lists/window/error_text.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // As the program sets it up.
  gui::Application.Initialize();
  gui::Application.SetErrorText(lists_window::ErrorBoxText);
  return RUN_ALL_TESTS();
}
