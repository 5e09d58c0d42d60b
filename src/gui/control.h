#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "accessible.h"
#include "form_description.h"
#include "graphics.h"

namespace gui {

class TForm;

// A caption as it is drawn: "&&" is "&", a lone "&" underlines the next letter.
struct TextLine {
  std::wstring Text;
  int Underline = -1;  // the index in Text of the underlined letter; -1: none
};
TextLine WithoutMarks(const std::wstring& caption);

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = void (TObject::*)(TObject* Sender);

// A control of a form. Labels and images are windowless and painted by their
// form; the others are child windows, which the control subclasses itself.
// Each kind of control answers the form through the hooks below.
class TControl : public TObject {
 public:
  TControl(TForm& owner, const ControlDesc& desc);
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  int Id() const { return id_; }
  TForm& Owner() const { return owner_; }
  // The child window; null for a windowless control.
  HWND Handle() const { return handle_; }
  int TabOrder() const { return tabOrder_; }
  // The window a screen reader reads for the control: its own, or for a
  // windowless one the stand-in that shows what the form paints there.
  HWND AccessibleHandle() const { return handle_ ? handle_ : standIn_; }

  RECT BoundsRect() const { return bounds_; }
  void SetBoundsRect(const RECT& r);
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.right - bounds_.left; }
  int Height() const { return bounds_.bottom - bounds_.top; }
  // The least the layout may make it; 0: as built.
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption);

  TFont& Font() { return *font_; }
  void SetFontColor(TColor color);

  unsigned Anchors() const { return anchors_; }
  int Flow() const { return flow_; }
  TShortCut ShortCut() const { return shortCut_; }
  // "&" in the caption underlines the next letter.
  bool ShowAccelChar() const { return showAccelChar_; }
  // The caption as it is shown and read: without the marks that underline.
  std::wstring ShownCaption() const;
  // The underlined letter, upper case, which Alt takes to the control; 0: none.
  wchar_t AccessKey() const;
  // The window control a label names: its letter moves the focus there. Null: none.
  TControl* Names() const { return named_; }

  // ---- What the form asks of each kind of control

  // Windowless controls draw themselves here, in the form's client coordinates.
  virtual void Paint(HDC) {}
  // Called by the form after the layout has been scaled.
  virtual void Loaded() {}
  // The width the control's content asks for in a flow; none: as designed.
  virtual std::optional<int> ContentWidth() const { return std::nullopt; }
  // In a flow it may be narrower than its content, down to its minimum width
  // (a label that cuts its caption).
  virtual bool MayBeCut() const { return false; }
  // A notification of a child window (WM_COMMAND's code, WM_NOTIFY); true when taken.
  virtual bool Command(WORD) { return false; }
  virtual bool Notify(const NMHDR&, LRESULT&) { return false; }
  // An owner-drawn child window's drawing (WM_DRAWITEM); true when drawn.
  virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
  // A key the control handles itself, which the form must not take as a dialog key.
  virtual bool WantsKey(WPARAM) const { return false; }
  // The control's action from the keyboard (Enter on it, its letter, its
  // shortcut), as a click; false when it has none.
  virtual bool Press() { return false; }
  // Enter presses this control itself, not the form's default one, and the
  // arrows move the focus on from it (a button).
  virtual bool TakesEnter() const { return false; }
  // The form's default control: Enter presses it while the focus is on none
  // that takes Enter itself.
  virtual bool Default() const { return false; }
  // The focus moved within the form.
  virtual void FocusMoved() {}
  // Called by the form once every control is built, and again once the
  // stand-ins are made: a label takes up the controls it names and describes.
  void Link();
  // A windowless control is read through a stand-in window, which the form
  // makes once it has been painted (MakeStandIns): made before, each would be
  // erased and painted again while the form is first shown.
  bool UsesStandIn() const { return usesStandIn_; }
  // Makes the stand-in where it would stand had it been made with the form:
  // after above (the stand-in made before it; null: first), before every
  // window control. Returns it.
  HWND MakeStandIn(HWND above);

 protected:
  virtual void CaptionChanged() { Invalidate(); }
  // The control's size changed (the form was resized).
  virtual void Resized() {}
  // The control moved or changed its size.
  virtual void Placed() {}
  void Invalidate();
  // The child window, subclassed by the control for the focus and the clicks.
  void CreateChild(const wchar_t* className, DWORD style, DWORD exStyle);
  // Every click on it is a click, a quick second one too (an owner-drawn button).
  virtual bool DoubleClickIsClick() const { return false; }
  // The role a screen reader is told, where the system's proxy tells another; 0: the proxy's.
  virtual long AccessibleRole() const { return 0; }
  // A windowless control's stand-in: a static window over its box, with its
  // caption as text, that paints what the form paints there. Screen readers
  // find it as they find any label; the mouse goes through it to the form.
  void CreateStandIn();
  // The control is windowless, with a stand-in for screen readers.
  void UseStandIn() { usesStandIn_ = true; }

  TForm& owner_;
  std::string name_;
  int id_;
  int tabOrder_;
  RECT bounds_;
  bool visible_;
  std::wstring caption_;
  std::unique_ptr<TFont> font_;
  HWND handle_ = nullptr;
  unsigned anchors_;
  TShortCut shortCut_;
  int flow_;
  int minWidth_, minHeight_;
  bool showAccelChar_;
  HWND standIn_ = nullptr;

 private:
  // In front of the window's own procedure, which they call for the rest.
  static LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK StandInProc(HWND, UINT, WPARAM, LPARAM);
  WNDPROC childOriginal_ = nullptr, standInOriginal_ = nullptr;
  void PaintStandIn();
  std::string focusControl_, describes_;
  // A windowed control's name, description and access key, from the labels
  // that give them; a label's controls, told when its text changes.
  AccessibleFacts facts_;
  TControl* named_ = nullptr;
  HWND described_ = nullptr;
  bool usesStandIn_ = false;
};

}  // namespace gui
