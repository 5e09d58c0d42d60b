#include "lists/window/lists_form_description.h"

#include <array>

using namespace gui;

namespace lists::window {

namespace {

// A TrueType face, so that the text stays sharp at any density.
constexpr FontDesc Tahoma(int height, unsigned style = 0, TColor color = clWindowText) {
  return {.Name = "Tahoma",
          .Height = height,
          .Style = style,
          .Color = color,
          .Charset = RUSSIAN_CHARSET};
}
constexpr FontDesc Plain = Tahoma(-13);

const std::array FindingsColumns{
    ColumnDesc{.Caption = "Строка", .Width = 90},
    ColumnDesc{.Caption = "Ученик увидит", .Width = 140},
    ColumnDesc{.Caption = "Замечание"},
};

constexpr unsigned akTopRight = akTop | akRight;
// The buttons along the top and the lines along the bottom wrap where the
// window is narrow; the words and the findings give up the height.
constexpr int TopRow = 1;
constexpr int BottomRow = 2;
constexpr unsigned akAll = akLeft | akTop | akRight | akBottom;

// clang-format off
const std::array ListsControls{
    ControlDesc{.Class = ControlClass::TButton, .Name = "OpenButton", .Id = IdOpen,
                .Left = 8, .Top = 8, .Width = 100, .Height = 30, .Font = Plain,
                .Caption = "&Открыть…", .TabOrder = 3,
                .ShortCut = ShortCut('O', ssCtrl), .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TButton, .Name = "SaveButton", .Id = IdSave,
                .Left = 112, .Top = 8, .Width = 100, .Height = 30, .Font = Plain,
                .Caption = "&Сохранить", .TabOrder = 4,
                .ShortCut = ShortCut('S', ssCtrl), .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TButton, .Name = "SaveAsButton", .Id = IdSaveAs,
                .Left = 216, .Top = 8, .Width = 130, .Height = 30, .Font = Plain,
                .Caption = "Сохранить &как…", .TabOrder = 5,
                .ShortCut = ShortCut('S', ssCtrl | ssShift), .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TButton, .Name = "MakeButton", .Id = IdMake,
                .Left = 358, .Top = 8, .Width = 130, .Height = 30, .Font = Tahoma(-13, fsBold),
                .Caption = "С&делать списки", .TabOrder = 6,
                .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TButton, .Name = "CheckButton", .Id = IdCheck,
                .Left = 492, .Top = 8, .Width = 210, .Height = 30, .Font = Plain,
                .Caption = "&Проверить готовые списки…", .TabOrder = 7,
                .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TButton, .Name = "CardsButton", .Id = IdCards,
                .Left = 706, .Top = 8, .Width = 170, .Height = 30, .Font = Plain,
                .Caption = "К&арточки для печати…", .TabOrder = 8,
                .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "VariantsLabel", .Id = 426,
                .Left = 882, .Top = 15, .Width = 74, .Height = 18, .Font = Plain,
                .Caption = "Вар&иантов:", .AutoSize = true, .Flow = TopRow,
                .FocusControl = "Variants"},
    ControlDesc{.Class = ControlClass::TEdit, .Name = "Variants", .Id = IdVariants,
                .Left = 960, .Top = 11, .Width = 32, .Height = 24, .Font = Plain,
                .Caption = "1", .TabOrder = 9, .Flow = TopRow,
                .NumbersOnly = true, .MaxLength = 1},
    ControlDesc{.Class = ControlClass::TButton, .Name = "DrillButton", .Id = IdDrill,
                .Left = 1004, .Top = 8, .Width = 150, .Height = 30, .Font = Plain,
                .Caption = "Открыть &тренажёр", .TabOrder = 10,
                .Flow = TopRow},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "FolderLabel", .Id = 421,
                .Left = 8, .Top = 52, .Width = 772, .Height = 18, .Font = Plain,
                .Anchors = akLeft | akTop | akRight, .MinWidth = 240,
                .EllipsisPosition = TEllipsisPosition::epPathEllipsis, .ShowAccelChar = false},
    ControlDesc{.Class = ControlClass::TButton, .Name = "FolderButton", .Id = IdFolder,
                .Left = 788, .Top = 46, .Width = 124, .Height = 28, .Font = Plain,
                .Caption = "&Выбрать папку…", .TabOrder = 11,
                .Anchors = akTopRight},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "WordsLabel", .Id = 422,
                .Left = 8, .Top = 84, .Width = 260, .Height = 18, .Font = Plain,
                .Caption = "С&лова, по одному в строке:", .FocusControl = "Words"},
    ControlDesc{.Class = ControlClass::TMemo, .Name = "Words", .Id = IdWords,
                .Left = 8, .Top = 104, .Width = 260, .Height = 452, .Font = Tahoma(-16),
                .TabOrder = 0, .Anchors = akLeft | akTop | akBottom,
                .MinHeight = 150},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "FindingsLabel", .Id = 423,
                .Left = 276, .Top = 84, .Width = 636, .Height = 18, .Font = Plain,
                .Caption = "&Что увидит ученик и что не так:", .Anchors = akLeft | akTop | akRight,
                .MinWidth = 300, .FocusControl = "Findings"},
    ControlDesc{.Class = ControlClass::TListView, .Name = "Findings", .Id = IdFindings,
                .Left = 276, .Top = 104, .Width = 636, .Height = 372, .Font = Plain,
                .TabOrder = 1, .Anchors = akAll,
                .Columns = FindingsColumns, .MinWidth = 360, .MinHeight = 140},
    // The chosen row's remark in full, wrapped: the list shows what fits of it.
    ControlDesc{.Class = ControlClass::TLabel, .Name = "FindingTextLabel", .Id = 427,
                .Left = 276, .Top = 482, .Width = 636, .Height = 18, .Font = Plain,
                .Caption = "За&мечание к выбранной строке целиком:",
                .Anchors = akLeft | akRight | akBottom, .MinWidth = 300,
                .FocusControl = "FindingText"},
    ControlDesc{.Class = ControlClass::TMemo, .Name = "FindingText", .Id = IdFindingText,
                .Left = 276, .Top = 500, .Width = 636, .Height = 56, .Font = Plain,
                .TabOrder = 2, .Anchors = akLeft | akRight | akBottom, .MinWidth = 360,
                .Describes = "Findings", .ReadOnly = true, .WordWrap = true},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "Summary", .Id = 424,
                .Left = 8, .Top = 566, .Width = 560, .Height = 20, .Font = Tahoma(-14, fsBold),
                .AutoSize = true, .Anchors = akLeft | akBottom, .Flow = BottomRow, .MinWidth = 200,
                .EllipsisPosition = TEllipsisPosition::epEndEllipsis, .ShowAccelChar = false},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "FileLabel", .Id = 425,
                .Left = 572, .Top = 566, .Width = 340, .Height = 20, .Font = Plain,
                .Alignment = TAlignment::taRightJustify, .AutoSize = true,
                .Anchors = akRight | akBottom, .Flow = BottomRow, .MinWidth = 200,
                .EllipsisPosition = TEllipsisPosition::epPathEllipsis, .ShowAccelChar = false},
};
// clang-format on

}  // namespace

const FormDesc TLISTSFORM{
    .Name = "ListsForm",
    .Caption = "Списки слов для тренажёра",
    .BorderStyle = TBorderStyle::bsSizeable,
    .Position = TPosition::poScreenCenter,
    .ClientWidth = 920,
    .ClientHeight = 596,
    .Color = clBtnFace,
    .Font = Plain,
    .PixelsPerInch = 96,
    .TextHeight = 16,
    .Controls = ListsControls,
};

}  // namespace lists::window
