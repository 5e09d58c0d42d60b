#pragma once

#include <span>

#include "graphics.h"

namespace gui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBorderStyle { bsDialog, bsSizeable };
// Where a form opens: where its description puts it; in the middle of the
// primary screen, as Screen's width and height give it, even where it does
// not fit; or in the middle of the work area of the monitor the program was
// started from, made to fit there.
enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter };
// Where a label that does not fit its box is cut with "...": not at all (it is
// clipped), in the middle of a path (the last folder or file name stays), or
// at its end. A cut label shows its whole caption as a tip.
enum class TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis };
enum class ControlClass { TLabel, TButton, TEdit, TImage, TMemo, TListView };

// Which edges of the form a control keeps its distance to as the form is resized.
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// A key with its modifiers, as a control's shortcut: ShortCut('S', ssCtrl).
enum TShiftState : unsigned { ssShift = 0x100, ssCtrl = 0x200, ssAlt = 0x400 };
using TShortCut = unsigned;
constexpr TShortCut ShortCut(unsigned key, unsigned shift) {
  return key | shift;
}

// A column of a list view: caption (UTF-8) and width at the form's PixelsPerInch;
// a width of 0 fills what the other columns leave.
struct ColumnDesc {
  const char* Caption;
  int Width = 0;
};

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
  unsigned Anchors = akLeft | akTop;
  TShortCut ShortCut = 0;                 // clicks a button from anywhere in the form
  const char* OnChange = nullptr;         // TMemo: its text changed
  std::span<const ColumnDesc> Columns{};  // TListView
  // Controls with the same non-zero Flow form one row that wraps: in
  // description order, each after the one before at its designed distance,
  // onto a further line where the form is too narrow for the next. A control
  // anchored to the right alone goes to the end of its line. A row anchored to
  // the top pushes what lies below it down, one anchored to the bottom pushes
  // what lies above it up; a control anchored to both edges gives up the
  // height instead.
  int Flow = 0;
  // How small a control anchored to opposite edges may become; 0: as designed.
  int MinWidth = 0, MinHeight = 0;
  TEllipsisPosition EllipsisPosition = TEllipsisPosition::epNone;  // TLabel
  bool ShowAccelChar = true;  // TLabel: "&" underlines the next letter; off for data
  // TLabel: the control a screen reader names by the label's text, and the
  // control whose description the label's text is (read after its name).
  const char* FocusControl = nullptr;
  const char* Describes = nullptr;
  // TEdit, TMemo: a field the user reads but does not change, and for a
  // number, digits only and at most MaxLength of them (0: no limit).
  bool ReadOnly = false;
  bool NumbersOnly = false;
  int MaxLength = 0;
  bool WordWrap = false;  // TMemo: long lines wrap at the field's edge
};

struct FormDesc {
  const char* Name;
  const char* Caption;
  TBorderStyle BorderStyle = TBorderStyle::bsDialog;
  TPosition Position = TPosition::poDesigned;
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
