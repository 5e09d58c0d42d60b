#include "memo.h"

#include "form.h"

namespace gui {

TMemo::TMemo(TForm& owner, const ControlDesc& desc)
    : TCustomEdit(owner, desc,
                  WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                      (desc.WordWrap ? 0 : WS_HSCROLL | ES_AUTOHSCROLL) |
                      (desc.ReadOnly ? 0 : ES_WANTRETURN)) {}

void TMemo::SetText(const std::wstring& text) {
  SetWindowTextW(handle_, text.c_str());
  SendMessageW(handle_, EM_EMPTYUNDOBUFFER, 0, 0);
  // A multi-line edit says nothing of text set this way.
  Changed();
}

int TMemo::LineCount() const {
  return static_cast<int>(SendMessageW(handle_, EM_GETLINECOUNT, 0, 0));
}

int TMemo::CaretLine() const {
  return static_cast<int>(SendMessageW(handle_, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
}

void TMemo::SelectLine(int line) {
  const LRESULT start = SendMessageW(handle_, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  if (start < 0) return;
  const LRESULT length = SendMessageW(handle_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // From the end back to the start, so that the caret stands at the line's start.
  SendMessageW(handle_, EM_SETSEL, static_cast<WPARAM>(start + length), start);
  SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

void TMemo::Changed() {
  if (OnChange) OnChange();
}

bool TMemo::Command(WORD code) {
  if (code != EN_CHANGE) return false;
  Changed();
  return true;
}

}  // namespace gui
