#include "edit.h"

namespace gui {

TCustomEdit::TCustomEdit(TForm& owner, const ControlDesc& desc, DWORD style)
    : TControl(owner, desc), readOnly_(desc.ReadOnly) {
  if (desc.ReadOnly) style |= ES_READONLY;
  if (desc.NumbersOnly) style |= ES_NUMBER;
  CreateChild(L"EDIT", WS_TABSTOP | style, WS_EX_CLIENTEDGE);
  SendMessageW(handle_, EM_SETLIMITTEXT, static_cast<WPARAM>(desc.MaxLength), 0);  // 0: none
}

std::wstring TCustomEdit::Text() const {
  int n = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(handle_, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

void TCustomEdit::SetFocus() {
  ::SetFocus(handle_);
}

TEdit::TEdit(TForm& owner, const ControlDesc& desc)
    : TCustomEdit(owner, desc, ES_AUTOHSCROLL | ES_LEFT) {}

void TEdit::SetText(const std::wstring& text) {
  if (text == Text()) return;
  SetWindowTextW(handle_, text.c_str());
}

}  // namespace gui
