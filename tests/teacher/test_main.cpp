#include <gtest/gtest.h>

#include "gui/application.h"
#include "lists/session/teacher_says.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // As the program sets it up.
  gui::Application.Initialize();
  gui::Application.SetErrorText(lists::ErrorBoxText);
  return RUN_ALL_TESTS();
}
