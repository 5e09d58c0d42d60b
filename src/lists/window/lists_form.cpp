#include "lists/window/lists_form.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "rtl/utf16.h"
#include "lists/library/check_lists.h"
#include "lists/library/files.h"
#include "lists/library/make_lists.h"
#include "lists/library/text.h"
#include "lists/library/words_from_pair.h"
#include "lists/window/lists_form_description.h"
#include "rtl/exceptions.h"

using gui::TObject;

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
    {"DrillButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::DrillButtonClick)},
    {"FolderButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::FolderButtonClick)},
};

constexpr const char* kWordsFilter = "Списки слов (*.txt)|*.txt|Все файлы (*.*)|*.*|";
constexpr gui::TColor kErrorColor = 0x0000C0;    // dark red
constexpr gui::TColor kWarningColor = 0x00609C;  // brown
constexpr gui::TColor kSoundColor = 0x008000;    // green
// A box lists no more findings than fit on a screen.
constexpr size_t kFindingsInBox = 15;

std::wstring CurrentFolder() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring dir(n, L'\0');
  n = GetCurrentDirectoryW(n, dir.data());
  dir.resize(n);
  return dir;
}

std::wstring ProgramFolder() {
  const std::wstring path = gui::ProgramPath();
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::string Utf8(const std::wstring& text) {
  return rtl::WideToUtf8(text);
}

// A folder as the list functions take it, so that they name files in it
// with the system's own separator.
std::string FolderArg(const std::wstring& folder) {
  return Utf8(folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\');
}

// Findings one a line, cut short with the count of the rest.
std::string FindingLines(const std::vector<lists::Finding>& findings) {
  std::string text;
  size_t shown = 0;
  for (const lists::Finding& finding : findings) {
    if (shown == kFindingsInBox) {
      text += "… и ещё " + std::to_string(findings.size() - shown) + "\n";
      break;
    }
    text += lists::FormatFinding(finding) + "\n";
    ++shown;
  }
  return text;
}

}  // namespace

TListsForm::TListsForm()
    : TForm(TLISTSFORM, ListsFormHandlers),
      OpenButton(Control<gui::TButton>("OpenButton")),
      SaveButton(Control<gui::TButton>("SaveButton")),
      SaveAsButton(Control<gui::TButton>("SaveAsButton")),
      MakeButton(Control<gui::TButton>("MakeButton")),
      CheckButton(Control<gui::TButton>("CheckButton")),
      DrillButton(Control<gui::TButton>("DrillButton")),
      FolderLabel(Control<gui::TLabel>("FolderLabel")),
      FolderButton(Control<gui::TButton>("FolderButton")),
      Words(Control<gui::TMemo>("Words")),
      Findings(Control<gui::TListView>("Findings")),
      Summary(Control<gui::TLabel>("Summary")),
      FileLabel(Control<gui::TLabel>("FileLabel")) {}

TListsForm::~TListsForm() {
  // TForm's teardown destroys the list's window after this part of the form
  // has gone; until then the list must not ask it for rows.
  Findings->SetSource(nullptr);
}

void TListsForm::FormCreate(TObject*) {
  // At a high density the designed size can outgrow a small screen: the
  // window then takes the work area, and its parts follow.
  RECT work{0, 0, gui::Screen.Width(), gui::Screen.Height()};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  if (Width() > workWidth) SetWidth(workWidth);
  if (Height() > workHeight) SetHeight(workHeight);
  SetLeft(work.left + (workWidth - Width()) / 2);
  SetTop(work.top + (workHeight - Height()) / 2);
  Findings->SetSource(this);
  SetFolder(CurrentFolder());
  // The words of this folder: their own file, else those of its lists.
  if (lists::files::IsRegularFile("words.txt")) {
    OpenWordsFile(folder_ + L"\\words.txt");
  } else if (lists::files::IsRegularFile("in1.txt") && lists::files::IsRegularFile("in2.txt")) {
    const lists::CheckResult pair = lists::CheckListPair("");
    const std::string text = lists::WordsFromPair(pair.lists);
    Words->SetText(rtl::Utf8ToWide(text));
    savedText_ = Utf8(Words->Text());
  }
  Review();
}

void TListsForm::SetFolder(const std::wstring& folder) {
  folder_ = folder;
  FolderLabel->SetCaption(rtl::Utf8ToWide("Папка для списков и тренажёра: ") + folder_);
}

bool TListsForm::Modified() const {
  return text_ != savedText_;
}

void TListsForm::WordsChange(TObject*) {
  Review();
}

void TListsForm::Review() {
  text_ = Utf8(Words->Text());
  lists::WordSheet sheet =
      lists::ReviewWords(text_, path_.empty() ? "слова" : Utf8(FileNameOf(path_)));
  const bool blank = text_.find_first_not_of(" \t\r\n") == std::string::npos;
  // A keystroke mostly changes one row: only the rows that differ are repainted.
  const std::vector<lists::SheetRow>& before = sheet_.rows;
  const std::vector<lists::SheetRow>& after = sheet.rows;
  const bool sameCount = blank == blank_ && before.size() == after.size();
  int first = -1, last = -1;
  if (sameCount) {
    for (size_t i = 0; i < after.size(); ++i) {
      const lists::SheetRow& a = before[i];
      const lists::SheetRow& b = after[i];
      if (a.line != b.line || a.gapped != b.gapped || a.remark != b.remark ||
          a.severity != b.severity) {
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
      }
    }
  }
  sheet_ = std::move(sheet);
  blank_ = blank;
  if (!sameCount) {
    Findings->Refresh();
  } else if (first >= 0) {
    Findings->RefreshRows(first, last);
  }
  Summary->SetFontColor(blank_ ? gui::clWindowText : sheet_.errors > 0 ? kErrorColor : kSoundColor);
  Summary->SetCaption(
      rtl::Utf8ToWide(blank_ ? "Напишите слова слева, по одному в строке" : sheet_.summary));
  ShowFileName();
}

void TListsForm::ShowFileName() {
  std::string name = path_.empty() ? "Файл слов ещё не сохранён" : "Файл: " + Utf8(path_);
  if (!path_.empty() && Modified()) name += " (изменён)";
  FileLabel->SetCaption(rtl::Utf8ToWide(name));
}

int TListsForm::RowCount() const {
  return blank_ ? 0 : static_cast<int>(sheet_.rows.size());
}

std::wstring TListsForm::Cell(int row, int column) const {
  const lists::SheetRow& r = sheet_.rows[static_cast<size_t>(row)];
  switch (column) {
    case 0:
      return r.line > 0 ? std::to_wstring(r.line) : rtl::Utf8ToWide("весь список");
    case 1:
      return rtl::Utf8ToWide(r.gapped);
    default:
      return rtl::Utf8ToWide(r.remark);
  }
}

std::wstring TListsForm::Tip(int row) const {
  return Cell(row, 2);
}

gui::TColor TListsForm::RowColor(int row) const {
  switch (sheet_.rows[static_cast<size_t>(row)].severity) {
    case lists::Severity::Error:
      return kErrorColor;
    case lists::Severity::Warning:
      return kWarningColor;
    case lists::Severity::None:
      break;
  }
  return gui::clWindowText;
}

void TListsForm::FindingsClick(TObject*) {
  const int row = Findings->Selected();
  if (row < 0 || row >= RowCount()) return;
  const int line = sheet_.rows[static_cast<size_t>(row)].line;
  Words->SetFocus();
  Words->SelectLine(line > 0 ? line - 1 : 0);
}

int TListsForm::Ask(const std::wstring& text, UINT flags) {
  return MessageBoxW(Handle(), text.c_str(), Caption().c_str(), flags);
}

bool TListsForm::OpenWordsFile(const std::wstring& path) {
  std::string bytes, error;
  if (!lists::files::ReadInput(Utf8(path), bytes, error)) {
    Ask(rtl::Utf8ToWide("Файл «") + path + rtl::Utf8ToWide("» не открыт: " + error + "."),
        MB_OK | MB_ICONERROR);
    return false;
  }
  path_ = path;
  Words->SetText(rtl::Utf8ToWide(lists::WordsFromFile(bytes)));
  savedText_ = Utf8(Words->Text());
  Review();
  return true;
}

bool TListsForm::SaveWordsFile(const std::wstring& path) {
  const std::string target = Utf8(path);
  const std::string temp = target + ".zhishi-save.tmp";
  std::string error;
  lists::files::Remove(temp);
  if (!lists::files::WriteNewFile(temp, lists::WordsFileBytes(Utf8(Words->Text())), error) ||
      !lists::files::Rename(temp, target, error)) {
    lists::files::Remove(temp);
    Ask(rtl::Utf8ToWide("Файл «") + path + rtl::Utf8ToWide("» не сохранён: " + error + "."),
        MB_OK | MB_ICONERROR);
    return false;
  }
  path_ = path;
  savedText_ = Utf8(Words->Text());
  Review();
  return true;
}

bool TListsForm::Save() {
  return path_.empty() ? SaveAs() : SaveWordsFile(path_);
}

bool TListsForm::SaveAs() {
  const std::optional<std::wstring> path = gui::SaveFileDialog({
      .Owner = Handle(),
      .Title = rtl::Utf8ToWide("Сохранить слова"),
      .Filter = rtl::Utf8ToWide(kWordsFilter),
      .DefaultExt = L"txt",
      .InitialDir = path_.empty() ? folder_ : path_.substr(0, path_.find_last_of(L"\\/")),
      .FileName = path_.empty() ? L"words.txt" : FileNameOf(path_),
  });
  return path && SaveWordsFile(*path);
}

bool TListsForm::ChangesSettled() {
  if (!Modified()) return true;
  switch (Ask(rtl::Utf8ToWide("Сохранить изменения?"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return Save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void TListsForm::OpenButtonClick(TObject*) {
  if (!ChangesSettled()) return;
  const std::optional<std::wstring> path = gui::OpenFileDialog({
      .Owner = Handle(),
      .Title = rtl::Utf8ToWide("Открыть список слов"),
      .Filter = rtl::Utf8ToWide(kWordsFilter),
      .InitialDir = folder_,
  });
  if (path) OpenWordsFile(*path);
}

void TListsForm::SaveButtonClick(TObject*) {
  Save();
}

void TListsForm::SaveAsButtonClick(TObject*) {
  SaveAs();
}

void TListsForm::MakeButtonClick(TObject*) {
  Review();
  if (sheet_.errors > 0) {
    std::vector<lists::Finding> errors;
    for (const lists::Finding& finding : sheet_.made.findings)
      if (!lists::IsWarning(finding.kind)) errors.push_back(finding);
    Ask(rtl::Utf8ToWide("Списки не сделаны: в словах " +
                        lists::CountOf(sheet_.errors, "ошибка", "ошибки", "ошибок") + ".\n\n" +
                        FindingLines(errors)),
        MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string dir = FolderArg(folder_);
  std::vector<lists::Finding> written = lists::WriteListPair(dir, sheet_.made, false);
  bool exists = !written.empty();
  for (const lists::Finding& finding : written)
    exists = exists && finding.kind == lists::Kind::FileExists;
  if (exists) {
    if (Ask(rtl::Utf8ToWide("В папке «") + folder_ +
                rtl::Utf8ToWide("» уже есть списки in1.txt и in2.txt. Заменить их новыми?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
    written = lists::WriteListPair(dir, sheet_.made, true);
  }
  if (!written.empty()) {
    Ask(rtl::Utf8ToWide("Списки не записаны.\n\n" + FindingLines(written)), MB_OK | MB_ICONERROR);
    return;
  }
  Ask(rtl::Utf8ToWide("Списки in1.txt и in2.txt записаны: " +
                      lists::CountOf(sheet_.made.wordCount, "слово", "слова", "слов") +
                      ".\nПапка: ") +
          folder_,
      MB_OK | MB_ICONINFORMATION);
}

void TListsForm::CheckFolder(const std::wstring& folder) {
  SetFolder(folder);
  const lists::CheckResult result = lists::CheckListPair(FolderArg(folder));
  const int problems = lists::CountProblems(result.findings);
  const int warnings = static_cast<int>(result.findings.size()) - problems;
  Ask(rtl::Utf8ToWide(FindingLines(result.findings) + (result.findings.empty() ? "" : "\n") +
                      lists::CheckSummary(result.pairCount, problems, warnings)),
      MB_OK | (problems > 0 ? MB_ICONWARNING : MB_ICONINFORMATION));
}

void TListsForm::CheckButtonClick(TObject*) {
  const std::optional<std::wstring> folder = gui::FolderDialog({
      .Owner = Handle(),
      .Title = rtl::Utf8ToWide("Папка с готовыми списками in1.txt и in2.txt"),
      .InitialDir = folder_,
  });
  if (folder) CheckFolder(*folder);
}

void TListsForm::FolderButtonClick(TObject*) {
  const std::optional<std::wstring> folder = gui::FolderDialog({
      .Owner = Handle(),
      .Title = rtl::Utf8ToWide("Папка для списков и тренажёра"),
      .InitialDir = folder_,
  });
  if (folder) SetFolder(*folder);
}

void TListsForm::DrillButtonClick(TObject*) {
  const std::wstring drill = ProgramFolder() + L"\\Zhishi.exe";
  std::wstring command = L"\"" + drill + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(drill.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &si, &pi)) {
    const DWORD code = GetLastError();
    Ask(rtl::Utf8ToWide("Тренажёр «") + drill +
            rtl::Utf8ToWide("» не запущен: " + rtl::InOutErrorMessage(static_cast<int>(code)) +
                            ". Он должен лежать в одной папке с zhishi-lists.exe."),
        MB_OK | MB_ICONERROR);
    return;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

bool TListsForm::HandleMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  if (msg == WM_CLOSE) {
    // Nothing typed is lost: changed words are saved or given up on purpose.
    if (ChangesSettled()) Close();
    result = 0;
    return true;
  }
  return false;
}
