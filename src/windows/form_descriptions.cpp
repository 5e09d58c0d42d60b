#include "form_descriptions.h"

#include <array>

#include "drill/word_box.h"

using namespace gui;

namespace {

// Every control has a font of its own; the forms' fonts only set the scale.
constexpr FontDesc TimesBold(int height, TColor color) {
  return {.Name = "Times New Roman",
          .Height = height,
          .Style = fsBold,
          .Color = color,
          .Charset = RUSSIAN_CHARSET};
}
constexpr FontDesc ButtonFont = TimesBold(-30, clGreen);
constexpr FontDesc SansSerif8{.Name = "MS Sans Serif", .Height = -13};

// In creation order, which is also the order the labels are painted in.
// clang-format off
const std::array Form1Controls{
    ControlDesc{.Class = ControlClass::TLabel, .Name = "Label1", .Id = IdLabel1,
                .Left = 80, .Top = 24, .Width = drill::WordBoxWidth, .Height = 129,
                .Font = TimesBold(-drill::WordBoxFontHeight, clNavy),
                .Alignment = TAlignment::taCenter, .Describes = "Edit1"},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "Label3", .Id = IdLabel3,
                .Left = 16, .Top = 8, .Width = 825, .Height = 169,
                .Font = TimesBold(-37, clWindowText), .Caption = "Label3",
                .Alignment = TAlignment::taCenter, .Visible = false},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "Label2", .Id = IdLabel2,
                .Left = 32, .Top = 192, .Width = 801, .Height = 41,
                .Font = TimesBold(-27, clGray),
                .Caption = "Вставьте пропущенную букву и нажмите кнопку \"Проверить\"",
                .Alignment = TAlignment::taCenter, .Visible = false, .FocusControl = "Edit1"},
    ControlDesc{.Class = ControlClass::TLabel, .Name = "Label4", .Id = IdLabel4,
                .Left = 681, .Top = 344, .Width = 158, .Height = 16,
                // Russian text: Cyrillic glyphs whatever the system's code page is.
                .Font = {.Name = "MS Sans Serif", .Height = -13, .Color = clSilver,
                         .Charset = RUSSIAN_CHARSET},
                .Caption = "Тренажёр «Жи-ши», 2026",
                .Alignment = TAlignment::taRightJustify, .AutoSize = true},
    ControlDesc{.Class = ControlClass::TButton, .Name = "Button1", .Id = IdButton1,
                .Left = 482, .Top = 265, .Width = 169, .Height = 72,
                .Font = ButtonFont, .Caption = "Выход", .TabOrder = 0,
                .OnClick = "Button1Click"},
    ControlDesc{.Class = ControlClass::TButton, .Name = "Button2", .Id = IdButton2,
                .Left = 55, .Top = 264, .Width = 233, .Height = 73,
                .Font = ButtonFont, .Caption = "Начать", .TabOrder = 1, .Default = true,
                .OnClick = "Button2Click"},
    ControlDesc{.Class = ControlClass::TEdit, .Name = "Edit1", .Id = IdEdit1,
                .Left = 330, .Top = 264, .Width = 113, .Height = 73,
                .Font = TimesBold(-60, clWindowText), .TabOrder = 2},
    ControlDesc{.Class = ControlClass::TButton, .Name = "Button3", .Id = IdButton3,
                .Left = 686, .Top = 264, .Width = 152, .Height = 73,
                .Font = ButtonFont, .Caption = "Правило", .TabOrder = 3,
                .OnClick = "Button3Click"},
};

const std::array Form2Controls{
    ControlDesc{.Class = ControlClass::TImage, .Name = "Image1", .Id = IdImage1,
                .Left = 8, .Top = 16, .Width = 674, .Height = 274,
                .Caption = "жи-ши пиши с буквой и, ча-ща пиши с буквой а, чу-щу пиши с буквой у",
                .AutoSize = true, .Picture = L"RULE"},
};
// clang-format on

}  // namespace

const FormDesc TFORM1{
    .Name = "Form1",
    .Caption = "Правописание гласных после шипящих   ",
    // Made where FormCreate centres it, so that it is not moved after.
    .Position = TPosition::poDesktopCenter,
    .Left = 197,
    .Top = 249,
    .ClientWidth = 852,
    .ClientHeight = 360,
    .Font = SansSerif8,
    .PixelsPerInch = drill::WordBoxDpi,
    .OnCreate = "FormCreate",
    .Controls = Form1Controls,
};

const FormDesc TFORM2{
    .Name = "Form2",
    .Caption = "Правило",
    .ClientWidth = 689,
    .ClientHeight = 301,
    .Font = SansSerif8,
    .OnCreate = "FormCreate",
    .Controls = Form2Controls,
};
