#pragma once

#include <span>

#include "graphics.h"

namespace gui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class ControlClass { TLabel, TButton, TEdit, TImage };

// One control of a form, as designed: geometry in pixels at the form's
// PixelsPerInch; Caption is UTF-8; handler names are bound when the form is built.
struct ControlDesc {
  ControlClass Class;
  const char* Name;
  int Id;  // stable child-window ID, so tests reach the control with GetDlgItem
  int Left = 0, Top = 0, Width = 0, Height = 0;
  FontDesc Font{};
  const char* Caption = "";
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool AutoSize = false;
  bool Visible = true;
  int TabOrder = -1;  // -1: not a tab stop
  bool Default = false;
  const char* OnClick = nullptr;
  const wchar_t* Picture = nullptr;  // TImage: RCDATA resource holding a PNG
};

struct FormDesc {
  const char* Name;
  const char* Caption;
  int Left = 0, Top = 0;
  int ClientWidth = 0, ClientHeight = 0;
  TColor Color = clBtnFace;
  FontDesc Font{};
  int PixelsPerInch = 120;
  int TextHeight = 16;
  const char* OnCreate = nullptr;
  std::span<const ControlDesc> Controls;
};

}  // namespace gui
