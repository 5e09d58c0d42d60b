#include "lists/window/lists_form.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "lists/window/lists_form_description.h"
#include "rtl/utf16.h"

TListsForm* ListsForm = nullptr;

namespace {

std::wstring W(const std::string& utf8) {
  return rtl::Utf8ToWide(utf8);
}

std::string Utf8(const std::wstring& text) {
  return rtl::WideToUtf8(text);
}

// Asks about words left unsaved last time, once the window is up.
constexpr UINT kOfferRescuedWords = WM_APP + 1;

std::string CurrentFolder() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring dir(n, L'\0');
  n = GetCurrentDirectoryW(n, dir.data());
  dir.resize(n);
  return Utf8(dir);
}

std::string LocalData() {
  wchar_t local[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "";
  return Utf8(std::wstring(local, n));
}

UINT BoxFlags(const lists::Box& box) {
  using B = lists::Box::Buttons;
  using I = lists::Box::Icon;
  UINT flags = box.buttons == B::Ok ? MB_OK : box.buttons == B::YesNo ? MB_YESNO : MB_YESNOCANCEL;
  switch (box.icon) {
    case I::Information:
      flags |= MB_ICONINFORMATION;
      break;
    case I::Warning:
      flags |= MB_ICONWARNING;
      break;
    case I::Error:
      flags |= MB_ICONERROR;
      break;
    case I::Question:
      flags |= MB_ICONQUESTION;
      break;
  }
  if (box.noByDefault) flags |= MB_DEFBUTTON2;
  return flags;
}

}  // namespace

TListsForm::TListsForm()
    : TForm(TLISTSFORM, {}),
      OpenButton(Control<gui::TButton>("OpenButton")),
      SaveButton(Control<gui::TButton>("SaveButton")),
      SaveAsButton(Control<gui::TButton>("SaveAsButton")),
      MakeButton(Control<gui::TButton>("MakeButton")),
      CheckButton(Control<gui::TButton>("CheckButton")),
      CardsButton(Control<gui::TButton>("CardsButton")),
      DrillButton(Control<gui::TButton>("DrillButton")),
      FolderLabel(Control<gui::TLabel>("FolderLabel")),
      FolderButton(Control<gui::TButton>("FolderButton")),
      Words(Control<gui::TMemo>("Words")),
      Findings(Control<gui::TListView>("Findings")),
      Summary(Control<gui::TLabel>("Summary")),
      FileLabel(Control<gui::TLabel>("FileLabel")),
      session_(std::make_unique<lists::TeacherSession>(
          static_cast<lists::Teacher&>(*this), system_,
          lists::Places{Utf8(gui::ProgramPath()), CurrentFolder(), LocalData()})),
      table_(*session_) {
  Wire();
}

TListsForm::~TListsForm() {
  // TForm's teardown destroys the list's window after this part of the form
  // has gone; until then the list must not ask it for rows.
  Findings->SetSource(nullptr);
}

void TListsForm::Wire() {
  OnCreate = [this] { Create(); };
  Words->OnChange = [this] { WordsChange(); };
  Findings->OnClick = [this] { FindingsClick(); };
  OpenButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.Open(); }); };
  SaveButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.Save(); }); };
  SaveAsButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.SaveAs(); }); };
  MakeButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.MakeLists(); }); };
  CheckButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.CheckChosenFolder(); }); };
  CardsButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.Cards(); }); };
  DrillButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.StartDrill(); }); };
  FolderButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.ChooseFolder(); }); };
}

void TListsForm::Create() {
  system_.Attach(Handle());
  Findings->SetSource(&table_);
  session_->Start();
  ShowSheet({.all = true});
  ShowState();
  PostMessageW(Handle(), kOfferRescuedWords, 0, 0);
}

void TListsForm::WordsChange() {
  // The field's text once into the session's UTF-8; the session judges only
  // the lines that changed, and only the rows that changed are drawn again.
  ShowSheet(session_->Edit(Utf8(Words->Text())));
  ShowFileLine();
}

void TListsForm::WordsReplaced() {
  // Setting the text reviews it, which the session has done already.
  Words->SetText(W(session_->Text()));
  ShowSheet({.all = true});
}

void TListsForm::ShowSheet(const lists::SheetChange& change) {
  if (change.all) {
    Findings->Refresh();
  } else {
    Findings->RefreshRows(table_.RowCount(), change.rows);
  }
  Summary->SetFontColor(table_.SummaryColor());
  Summary->SetCaption(table_.SummaryText());
}

void TListsForm::ShowState() {
  FolderLabel->SetCaption(W(lists::FolderLine(session_->Folder())));
  ShowFileLine();
}

void TListsForm::ShowFileLine() {
  FileLabel->SetCaption(W(lists::FileLine(session_->Path(), session_->Modified())));
}

void TListsForm::FindingsClick() {
  const int row = Findings->Selected();
  if (row < 0 || row >= table_.RowCount()) return;
  const int line = table_.Line(row);
  Words->SetFocus();
  Words->SelectLine(line > 0 ? line - 1 : 0);
}

int TListsForm::ShowBox(const lists::Box& box) {
  // Russian whatever the language of Windows, as the questions name them.
  static const lists::ButtonWords words;
  static const std::wstring ok = W(words.ok), yes = W(words.yes), no = W(words.no),
                            cancel = W(words.cancel);
  const gui::BoxButtons buttons{
      .Ok = ok.c_str(), .Yes = yes.c_str(), .No = no.c_str(), .Cancel = cancel.c_str()};
  return gui::MessageBoxWithButtons(Handle(), W(box.text), Caption(), BoxFlags(box), buttons);
}

lists::Answer TListsForm::Ask(const lists::Question& question) {
  switch (ShowBox(lists::Say(question))) {
    case IDYES:
      return lists::Answer::Yes;
    case IDNO:
      return lists::Answer::No;
    default:
      return lists::Answer::Cancel;
  }
}

void TListsForm::Tell(const lists::Message& message) {
  ShowBox(lists::Say(message));
}

lists::Chosen TListsForm::Choose(const lists::Choice& choice) {
  const lists::DialogWords words = lists::SayDialog(choice.dialog);
  gui::DialogResult result;
  int kind = 1;
  switch (choice.dialog) {
    case lists::Dialog::Open:
      result = gui::OpenFileDialog({.Owner = Handle(),
                                    .Title = W(words.title),
                                    .Filter = W(words.filter),
                                    .InitialDir = W(choice.folder)});
      break;
    case lists::Dialog::Save:
    case lists::Dialog::Cards:
      result = gui::SaveFileDialog({.Owner = Handle(),
                                    .Title = W(words.title),
                                    .Filter = W(words.filter),
                                    .DefaultExt = W(words.extension),
                                    .InitialDir = W(choice.folder),
                                    .FileName = W(choice.name),
                                    .ChosenFilter = &kind});
      break;
    case lists::Dialog::ListsFolder:
    case lists::Dialog::CheckFolder:
      result = gui::FolderDialog(
          {.Owner = Handle(), .Title = W(words.title), .InitialDir = W(choice.folder)});
      break;
  }
  lists::Chosen chosen;
  if (result.Path) chosen.path = Utf8(*result.Path);
  chosen.error = result.Error;
  chosen.kind = kind;
  return chosen;
}

bool TListsForm::CloseQuery() {
  return Do([](lists::TeacherSession& s) { return s.CloseQuery(); });
}

bool TListsForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case kOfferRescuedWords:
      Do([](lists::TeacherSession& s) { s.OfferRescue(); });
      result = 0;
      return true;
    case WM_TIMER:
      if (!system_.Timer(wp)) return false;
      session_->RescueDue();
      result = 0;
      return true;
    // Sign-out, shut-down and restart, and an installer's request to close
    // the program (ENDSESSION_CLOSEAPP, from the Restart Manager) all hold
    // while the words are unsaved: the program does not register to be
    // restarted, so closing it on the installer's word would drop them.
    case WM_QUERYENDSESSION:
      result = session_->QueryEnd((lp & ENDSESSION_CRITICAL) != 0) ? TRUE : FALSE;
      return true;
    case WM_ENDSESSION:
      session_->EndSession(wp != 0);
      result = 0;
      return true;
  }
  return false;
}
