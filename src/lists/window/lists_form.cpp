#include "lists/window/lists_form.h"

#include <algorithm>

#include "gui/application.h"
#include "gui/dialogs.h"
#include "lists/window/lists_form_description.h"
#include "rtl/program_path.h"
#include "rtl/utf16.h"

namespace lists::window {

TListsForm* ListsForm = nullptr;

namespace {

std::wstring W(const std::string& utf8) {
  return rtl::Utf8ToWide(utf8);
}

std::string Utf8(const std::wstring& text) {
  return rtl::WideToUtf8(text);
}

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
      Variants(Control<gui::TEdit>("Variants")),
      DrillButton(Control<gui::TButton>("DrillButton")),
      FolderLabel(Control<gui::TLabel>("FolderLabel")),
      FolderButton(Control<gui::TButton>("FolderButton")),
      Words(Control<gui::TMemo>("Words")),
      Findings(Control<gui::TListView>("Findings")),
      FindingText(Control<gui::TMemo>("FindingText")),
      Summary(Control<gui::TLabel>("Summary")),
      FileLabel(Control<gui::TLabel>("FileLabel")),
      session_(std::make_unique<lists::TeacherSession>(
          static_cast<lists::Teacher&>(*this), system_,
          lists::Places{Utf8(rtl::ProgramPath()), CurrentFolder(), LocalData()})),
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
  // Sign-out, shut-down and restart, and an installer's request to close the
  // program all hold while the words are unsaved: the program does not
  // register to be restarted, so closing it on the installer's word would
  // drop them.
  OnQueryEndSession = [this](bool critical) { return session_->Unsaved().QueryEnd(critical); };
  OnEndSession = [this](bool ending) { session_->Unsaved().EndSession(ending); };
  Words->OnChange = [this] { WordsChange(); };
  Findings->OnClick = [this] { FindingsClick(); };
  Findings->OnSelect = [this] { ShowFindingText(); };
  OpenButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.Open(); }); };
  SaveButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.Save(); }); };
  SaveAsButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.SaveAs(); }); };
  MakeButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.MakeLists(); }); };
  CheckButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.CheckChosenFolder(); }); };
  CardsButton->OnClick = [this] {
    TakeVariants();
    Do([](lists::TeacherSession& s) { s.Cards(); });
  };
  DrillButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.StartDrill(); }); };
  FolderButton->OnClick = [this] { Do([](lists::TeacherSession& s) { s.ChooseFolder(); }); };
}

void TListsForm::Create() {
  system_.Attach(*this, [this] { session_->Unsaved().RescueDue(); });
  Findings->SetSource(&table_);
  session_->Start();
  ShowSheet({.all = true});
  ShowState();
  // Asks about words left unsaved last time, once the window is up.
  Post([this] { Do([](lists::TeacherSession& s) { s.OfferRescue(); }); });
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
    Findings->RefreshRows(table_.RowCount(), change.rows, change.movedFrom, change.movedBy);
  }
  Summary->SetFontColor(table_.SummaryColor());
  Summary->SetCaption(table_.SummaryText());
  ShowFindingText();
}

void TListsForm::ShowFindingText() {
  const std::wstring text = table_.FullText(Findings->Selected());
  if (text == FindingText->Text()) return;
  FindingText->SetText(text);
  // The list's description is this text: a screen reader is told it changed.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Findings->Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TListsForm::TakeVariants() {
  // The field takes digits only, but a pasted text may be anything: what is
  // not a number leaves the count as it was.
  const std::wstring text = Variants->Text();
  if (!text.empty() &&
      std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    int variants = 0;
    for (wchar_t c : text) variants = variants < 100 ? variants * 10 + (c - L'0') : 100;
    session_->SetVariants(variants);
  }
  Variants->SetText(std::to_wstring(session_->Variants()));
}

void TListsForm::ShowState() {
  FolderLabel->SetCaption(W(lists::FolderLine(session_->Folder())));
  ShowFileLine();
}

void TListsForm::ShowFileLine() {
  FileLabel->SetCaption(W(lists::FileLine(session_->Path(), session_->Modified())));
  // The file's name first in the title bar, as Notepad shows it.
  const std::wstring title = W(lists::WindowTitle(session_->Path()));
  if (Caption() != title) SetWindowTextW(Handle(), title.c_str());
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
                                    .FileName = W(choice.name)});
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
  return chosen;
}

bool TListsForm::CloseQuery() {
  return Do([](lists::TeacherSession& s) { return s.CloseQuery(); });
}

}  // namespace lists::window
