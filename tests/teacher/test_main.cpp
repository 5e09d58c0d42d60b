#include <gtest/gtest.h>

#include "gui/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gui::Application.Initialize();
  return RUN_ALL_TESTS();
}
