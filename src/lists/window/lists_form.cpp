#include "lists/window/lists_form.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "drill/list_rules.h"
#include "lists/library/check_lists.h"
#include "lists/library/files.h"
#include "lists/library/words_from_pair.h"
#include "lists/window/lists_form_description.h"
#include "lists/window/window_text.h"

using gui::TObject;
using lists_window::FileNameOf;
using lists_window::FolderArg;
using lists_window::Utf8;
using lists_window::W;

TListsForm* ListsForm = nullptr;

namespace {

const gui::HandlerEntry ListsFormHandlers[] = {
    {"FormCreate", static_cast<gui::TNotifyEvent>(&TListsForm::FormCreate)},
    {"WordsChange", static_cast<gui::TNotifyEvent>(&TListsForm::WordsChange)},
    {"FindingsClick", static_cast<gui::TNotifyEvent>(&TListsForm::FindingsClick)},
    {"OpenButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::OpenButtonClick)},
    {"SaveButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::SaveButtonClick)},
    {"SaveAsButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::SaveAsButtonClick)},
    {"MakeButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::MakeButtonClick)},
    {"CheckButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::CheckButtonClick)},
    {"CardsButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::CardsButtonClick)},
    {"DrillButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::DrillButtonClick)},
    {"FolderButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::FolderButtonClick)},
};

// Asks about words left unsaved last time, once the window is up.
constexpr UINT kOfferRescuedWords = WM_APP + 1;

std::wstring CurrentFolder() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring dir(n, L'\0');
  n = GetCurrentDirectoryW(n, dir.data());
  dir.resize(n);
  return dir;
}

// A folder of the teacher's own for the copy of unsaved words whose folder
// takes no file; "" when Windows names none.
std::string OwnRescueFolder() {
  wchar_t local[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "";
  return Utf8(std::wstring(local, n) + W("\\Zhishi\\Несохранённые слова\\"));
}

}  // namespace

TListsForm::TListsForm()
    : TForm(TLISTSFORM, ListsFormHandlers),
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
      unsaved_(
          document_, [this](const std::wstring& text, UINT flags) { return Ask(text, flags); },
          [this] { return Save(); }) {}

TListsForm::~TListsForm() {
  // TForm's teardown destroys the list's window after this part of the form
  // has gone; until then the list must not ask it for rows.
  Findings->SetSource(nullptr);
}

void TListsForm::FormCreate(TObject*) {
  unsaved_.Attach(Handle());
  Findings->SetSource(&table_);
  SetFolder(CurrentFolder());
  // The words of this folder: their own file, else those of its lists.
  bool shown = false;
  if (lists::files::IsRegularFile("words.txt")) {
    shown = OpenWordsFile(folder_ + L"\\words.txt");
  } else if (lists::files::IsRegularFile(drill::GappedListName) &&
             lists::files::IsRegularFile(drill::CorrectListName)) {
    const lists::CheckResult pair = lists::CheckListPair("");
    document_.Start(lists::WordsFromPair(pair.lists));
    ShowDocument();
    shown = true;
  }
  if (!shown) Review();
  PostMessageW(Handle(), kOfferRescuedWords, 0, 0);
}

void TListsForm::SetFolder(const std::wstring& folder) {
  folder_ = folder;
  document_.SetFolders(FolderArg(folder_), OwnRescueFolder());
  FolderLabel->SetCaption(W("Папка для списков и тренажёра: ") + folder_);
}

std::wstring TListsForm::FilePath() const {
  return W(document_.Path());
}

void TListsForm::WordsChange(TObject*) {
  Review();
}

void TListsForm::ShowDocument() {
  // Setting the text reviews it.
  Words->SetText(W(document_.Text()));
}

void TListsForm::Review() {
  document_.Edit(Utf8(Words->Text()));
  const std::string& path = document_.Path();
  const TFindingsTable::Change change =
      table_.Review(document_.Text(), path.empty() ? "слова" : Utf8(FileNameOf(W(path))));
  if (change.all) {
    Findings->Refresh();
  } else if (change.first >= 0) {
    Findings->RefreshRows(change.first, change.last);
  }
  Summary->SetFontColor(table_.SummaryColor());
  Summary->SetCaption(table_.SummaryText());
  ShowFileName();
  unsaved_.Changed();
}

void TListsForm::ShowFileName() {
  const std::wstring path = FilePath();
  std::wstring name = path.empty() ? W("Файл слов ещё не сохранён") : W("Файл: ") + path;
  if (!path.empty() && Modified()) name += W(" (изменён)");
  FileLabel->SetCaption(name);
}

void TListsForm::FindingsClick(TObject*) {
  const int row = Findings->Selected();
  if (row < 0 || row >= table_.RowCount()) return;
  const int line = table_.Line(row);
  Words->SetFocus();
  Words->SelectLine(line > 0 ? line - 1 : 0);
}

int TListsForm::Ask(const std::wstring& text, UINT flags) {
  // Russian whatever the language of Windows, as the questions name them.
  static const std::wstring ok = W("ОК"), yes = W("&Да"), no = W("&Нет"), cancel = W("Отмена");
  const gui::BoxButtons buttons{
      .Ok = ok.c_str(), .Yes = yes.c_str(), .No = no.c_str(), .Cancel = cancel.c_str()};
  return gui::MessageBoxWithButtons(Handle(), text, Caption(), flags, buttons);
}

void TListsForm::OpenButtonClick(TObject*) {
  OpenChosenFile();
}

void TListsForm::SaveButtonClick(TObject*) {
  Save();
}

void TListsForm::SaveAsButtonClick(TObject*) {
  SaveAs();
}

void TListsForm::MakeButtonClick(TObject*) {
  MakeLists();
}

void TListsForm::CheckButtonClick(TObject*) {
  CheckChosenFolder();
}

void TListsForm::CardsButtonClick(TObject*) {
  SaveChosenCards();
}

void TListsForm::DrillButtonClick(TObject*) {
  StartDrill();
}

void TListsForm::FolderButtonClick(TObject*) {
  ChooseFolder();
}

bool TListsForm::CloseQuery() {
  // A second close while the question is open (the taskbar button's, say)
  // waits for the teacher's answer to the first.
  if (closing_) return false;
  struct Asking {
    bool& flag;
    explicit Asking(bool& f) : flag(f) { flag = true; }
    ~Asking() { flag = false; }
  } asking(closing_);
  // Nothing typed is lost: changed words are saved or given up on purpose.
  if (!unsaved_.Settle()) return false;
  unsaved_.GiveUp();
  return true;
}

std::wstring TListsForm::ShutdownBlockReason() const {
  return unsaved_.BlockReason();
}

std::wstring TListsForm::RescuePath() const {
  return W(document_.RescuePath());
}

bool TListsForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == kOfferRescuedWords) {
    if (unsaved_.OfferRescue()) ShowDocument();
    result = 0;
    return true;
  }
  return unsaved_.HandleMessage(msg, wp, lp, result);
}
