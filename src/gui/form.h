#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "form_description.h"
#include "scaling.h"
#include "window.h"

namespace gui {

// A handler name of a form description and the member function it binds to:
// when the form is built, the control's or form's slot gets a closure that
// calls it, as code would set one.
struct HandlerEntry {
  const char* Name;
  TNotifyEvent Method;
};

// A top-level window built from its description: hidden after construction,
// its layout scaled to the screen, its handlers bound by name.
class TForm : public TObject, public TWindowObject {
 public:
  TForm(const FormDesc& desc, std::span<const HandlerEntry> handlers);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return handle_; }
  const std::string& Name() const { return name_; }
  std::wstring Caption() const;

  RECT WindowRect() const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int ClientWidth() const;
  int ClientHeight() const;
  TColor Color() const { return color_; }
  // M, the height of "0" in the form's font, that scaled the layout.
  int TextHeight() const { return textHeight_; }
  // A length of the design, scaled as the layout was.
  int Scaled(int designValue) const;
  // The smallest client area at which every control is whole: no smaller
  // than their minimum sizes, the flows wrapped as they must.
  SIZE MinClientSize() const;

  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Every way of closing comes here: the close box, Alt+F4, the taskbar
  // button's Close. Unless CloseQuery says no, the main form ends the program
  // and any other form hides.
  void Close();

  // Runs the creation handler; Application calls it under its creation guard.
  // The place and size the handler sets are the window's once it is done.
  void DoCreate();
  // The creation handler, bound by name or in code, as TButton::OnClick.
  std::function<void()> OnCreate;
  // Sign-out, shut-down, restart, or an installer's request to close the
  // program: false holds it up. critical: it ends whatever the answer.
  std::function<bool(bool critical)> OnQueryEndSession;
  // The session ends (ending), or goes on after all.
  std::function<void(bool ending)> OnEndSession;

  // Calls call from the message loop, after what is already queued there.
  void Post(std::function<void()> call);
  // A timer of the form's: due is called once, from the message loop, ms
  // from now, unless cancelled first.
  using TimerId = unsigned;
  TimerId After(unsigned ms, std::function<void()> due);
  void Cancel(TimerId timer);

  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
  TControl* FindControl(std::string_view name) const;
  // The named control as the class the form's code takes it for; throws if
  // the form has no such control, or it is of another class.
  template <typename T>
  T* Control(std::string_view name) const {
    TControl* control = RequireControl(name);
    if (T* typed = dynamic_cast<T*>(control)) return typed;
    ControlOfAnotherClass(name);
  }
  TControl* ActiveControl() const;
  // The control Enter presses while the focus is on none that takes Enter itself.
  TControl* DefaultControl() const;

  // The dialog keys (Tab, arrows, Enter, Escape) for a key message aimed at
  // this form or one of its controls; true when it was taken.
  bool DialogKey(const MSG& msg);

  // The one tip window of the form, made when first asked for, which its
  // labels' tips share; the form hands it the mouse messages it gets.
  HWND TipWindow();
  // Paints the background and the windowless controls of a part of the client
  // area (client coordinates) onto dc, from its origin.
  void PaintArea(HDC dc, const RECT& area);
  // The windowless controls' stand-ins for screen readers, made once, when
  // the form has first been painted; a form never shown has none.
  void MakeStandIns();
  // Lays the controls out again for the client size: the anchors, and the
  // flows wrapped as they must (a label of a flow that took a new width).
  void AlignControls();
  LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  // A form class's own handling of a window message; true when handled.
  virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // Asked before the form closes; false keeps it open (say, because the
  // teacher cancelled saving).
  virtual bool CloseQuery() { return true; }

 private:
  TControl* RequireControl(std::string_view name) const;
  [[noreturn]] void ControlOfAnotherClass(std::string_view name) const;
  std::function<void()> BindHandler(const char* name, TObject* sender);
  void CreateHandle(const FormDesc& desc, const ScaledForm& layout);
  std::unique_ptr<TControl> CreateControl(const ControlDesc& desc);
  void RemoveSystemMenuItems();
  // Sets the window to the place the creation handler gave it.
  void Place();
  TControl* ControlById(int id) const;
  static constexpr UINT MakeStandInsMessage = WM_USER + 1;
  // form_layout.cpp
  struct Flow;
  std::vector<Flow> Flows(int clientWidth) const;
  // Every control's bounds at a client size.
  std::vector<RECT> Arrange(SIZE client) const;
  void LimitTrackSize(MINMAXINFO& info) const;
  // form_paint.cpp
  void Paint();
  // The background and the windowless controls drawn onto dc as they are.
  void DrawArea(HDC dc, const RECT& area);
  // form_keys.cpp
  std::vector<TControl*> TabOrder() const;
  void SelectNext(TControl* from, bool forward);
  void Activated(HWND hwnd, WPARAM wp);
  bool Mnemonic(wchar_t key);
  bool ShortCutKey(WPARAM key);

  std::string name_;
  std::span<const HandlerEntry> handlers_;
  TColor color_;
  int textHeight_ = 0;
  HWND handle_ = nullptr;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerId, std::function<void()>> timers_;
  TimerId lastTimer_ = 0;
  HWND savedFocus_ = nullptr;
  int designTextHeight_ = 0;
  bool sizeable_ = false;
  // The client size and the controls' bounds as built, which the anchors keep to;
  // the bounds as designed (scaled), which the flows take their spacing from.
  SIZE builtClient_{};
  std::vector<RECT> builtBounds_;
  std::vector<RECT> designBounds_;
  HWND tips_ = nullptr;
  void RelayToTips(UINT msg, WPARAM wp, LPARAM lp);
  bool painted_ = false;
  // Shown by the program: a form of a minimised application is so while hidden.
  bool shown_ = false;
  // The window's rectangle while the creation handler runs.
  std::optional<RECT> placing_;
};

}  // namespace gui
