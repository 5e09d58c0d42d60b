#include <windows.h>

#include "Unit1.h"
#include "Unit2.h"
#include "gui/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  gui::Application.Initialize();
  gui::Application.CreateForm(Form1);
  gui::Application.CreateForm(Form2);
  gui::Application.Run();
  gui::Application.DestroyForms();
  return 0;
}
