#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form_description.h"
#include "graphics.h"

namespace gui {

class TForm;
struct TextLine;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = void (TObject::*)(TObject* Sender);

// A control of a form. Labels and images are windowless and painted by their
// form; buttons and the edit field are child windows.
class TControl : public TObject {
 public:
  TControl(TForm& owner, const ControlDesc& desc);
  ~TControl() override;

  const std::string& Name() const { return name_; }
  int Id() const { return id_; }
  TForm& Owner() const { return owner_; }
  virtual HWND Handle() const { return nullptr; }
  int TabOrder() const { return tabOrder_; }

  RECT BoundsRect() const { return bounds_; }
  void SetBoundsRect(const RECT& r);
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.right - bounds_.left; }
  int Height() const { return bounds_.bottom - bounds_.top; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption);

  TFont& Font() { return *font_; }
  void SetFontColor(TColor color);

  // Windowless controls draw themselves here, in the form's client coordinates.
  virtual void Paint(HDC) {}
  // Called by the form after the layout has been scaled.
  virtual void Loaded() {}

  unsigned Anchors() const { return anchors_; }
  int Flow() const { return flow_; }
  TShortCut ShortCut() const { return shortCut_; }
  // "&" in the caption underlines the next letter, which Alt takes to the control.
  bool ShowAccelChar() const { return showAccelChar_; }
  // The width the control's content asks for in a flow; none: as designed.
  virtual std::optional<int> ContentWidth() const { return std::nullopt; }
  // A notification of a child window (WM_COMMAND's code, WM_NOTIFY); true when taken.
  virtual bool Command(WORD) { return false; }
  virtual bool Notify(const NMHDR&, LRESULT&) { return false; }
  // A key the control handles itself, which the form must not take as a dialog key.
  virtual bool WantsKey(WPARAM) const { return false; }

 protected:
  virtual void CaptionChanged() { Invalidate(); }
  // The control's size changed (the form was resized).
  virtual void Resized() {}
  // The control moved or changed its size.
  virtual void Placed() {}
  void Invalidate();
  void CreateChild(const wchar_t* className, DWORD style, DWORD exStyle);

  friend class TForm;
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
};

// A windowless line of text. With AutoSize it takes its caption's width; in a
// flow it keeps its designed height. With an ellipsis position, a caption that
// does not fit is cut with "..." and shown whole as a tip.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const ControlDesc& desc);
  void Paint(HDC dc) override;
  void Loaded() override;
  std::optional<int> ContentWidth() const override;
  bool Notify(const NMHDR& header, LRESULT& result) override;
  // The caption as it is painted, cut where it does not fit.
  std::wstring ShownText() const;
  // The caption is wider than the label.
  bool Cut() const;
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }

 protected:
  void CaptionChanged() override;
  void Placed() override;

 private:
  void AdjustSize();
  // The caption as it is drawn on dc: its underlined letter, and cut where
  // the label cuts it.
  TextLine Line(HDC dc) const;
  SIZE TextSize() const;
  TAlignment alignment_;
  bool autoSize_;
  TEllipsisPosition ellipsis_;
  std::wstring tip_;  // the text handed to the tip while it shows
};

class TButton : public TControl {
 public:
  TButton(TForm& owner, const ControlDesc& desc, TNotifyEvent onClick);
  HWND Handle() const override { return handle_; }
  bool Default() const { return default_; }
  void Click();
  void DrawItem(const DRAWITEMSTRUCT& item);
  bool Command(WORD code) override;

 protected:
  void CaptionChanged() override;

 private:
  bool default_;
  TNotifyEvent onClick_;
};

// What the one-line edit field and the multi-line memo share: a stock EDIT
// window without a length limit, its text and its focus.
class TCustomEdit : public TControl {
 public:
  HWND Handle() const override { return handle_; }
  std::wstring Text() const;
  void SetFocus();

 protected:
  TCustomEdit(TForm& owner, const ControlDesc& desc, DWORD style);
};

class TEdit : public TCustomEdit {
 public:
  TEdit(TForm& owner, const ControlDesc& desc);
  // Leaves the field alone (its caret and undo) when the text is the same.
  void SetText(const std::wstring& text);
};

// A picture drawn 1:1 from a PNG resource, sized to the picture. The PNG is
// decoded once, when it is first painted.
class TImage : public TControl {
 public:
  TImage(TForm& owner, const ControlDesc& desc);
  ~TImage() override;
  void Paint(HDC dc) override;
  void Loaded() override;

 private:
  void Decode();
  const BYTE* data_ = nullptr;
  DWORD dataSize_ = 0;
  SIZE size_{};
  GdiObject<HBITMAP> bitmap_;
  bool decodeTried_ = false;
};

}  // namespace gui
