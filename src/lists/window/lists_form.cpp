#include "lists/window/lists_form.h"

#include <shellapi.h>

#include <algorithm>
#include <random>

#include "drill/list_rules.h"
#include "gui/application.h"
#include "gui/dialogs.h"
#include "rtl/utf16.h"
#include "lists/library/check_lists.h"
#include "lists/library/files.h"
#include "lists/library/make_lists.h"
#include "lists/library/system_errors.h"
#include "lists/library/text.h"
#include "lists/library/words_from_pair.h"
#include "lists/window/error_text.h"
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
    {"CardsButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::CardsButtonClick)},
    {"DrillButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::DrillButtonClick)},
    {"FolderButtonClick", static_cast<gui::TNotifyEvent>(&TListsForm::FolderButtonClick)},
};

constexpr const char* kWordsFilter = "Списки слов (*.txt)|*.txt|Все файлы (*.*)|*.*|";
constexpr gui::TColor kErrorColor = 0x0000C0;    // dark red
constexpr gui::TColor kWarningColor = 0x00609C;  // brown
constexpr gui::TColor kSoundColor = 0x008000;    // green
// A box lists no more findings than fit on a screen.
constexpr size_t kFindingsInBox = 15;
// Asks about words left unsaved last time, once the window is up.
constexpr UINT kOfferRescuedWords = WM_APP + 1;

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

std::wstring W(const std::string& utf8) {
  return rtl::Utf8ToWide(utf8);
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
      CardsButton(Control<gui::TButton>("CardsButton")),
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
  PostMessageW(Handle(), kOfferRescuedWords, 0, 0);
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
  // Saved, or typed back as they were: nothing holds up shut-down any longer.
  if (!Modified()) shutdownBlock_.reset();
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
  // Russian whatever the language of Windows, as the questions name them.
  static const std::wstring ok = W("ОК"), yes = W("&Да"), no = W("&Нет"), cancel = W("Отмена");
  const gui::BoxButtons buttons{
      .Ok = ok.c_str(), .Yes = yes.c_str(), .No = no.c_str(), .Cancel = cancel.c_str()};
  return gui::MessageBoxWithButtons(Handle(), text, Caption(), flags, buttons);
}

bool TListsForm::OpenWordsFile(const std::wstring& path) {
  std::string bytes, error;
  if (!lists::files::ReadInput(Utf8(path), bytes, error)) {
    Ask(rtl::Utf8ToWide("Файл «") + path + rtl::Utf8ToWide("» не открыт: " + error + "."),
        MB_OK | MB_ICONERROR);
    return false;
  }
  path_ = path;
  rescued_.clear();
  Words->SetText(rtl::Utf8ToWide(lists::WordsFromFile(bytes)));
  savedText_ = Utf8(Words->Text());
  Review();
  return true;
}

// Words a session's end left beside their file come back only if the teacher
// wants them, as unsaved changes; once saved, their file has done its job.
void TListsForm::OfferRescuedWords() {
  const std::wstring rescue = RescuePath();
  // No such file is the usual case; one that cannot be read is left to the teacher.
  std::string bytes, error;
  if (!lists::files::ReadInput(Utf8(rescue), bytes, error)) return;
  const std::wstring words = rtl::Utf8ToWide(lists::WordsFromFile(bytes));
  if (words == Words->Text()) return;
  const std::wstring name = FileNameOf(rescue);
  const std::wstring text =
      (path_.empty()
           ? W("Когда Windows завершала работу, слова в этом окне не были сохранены. "
               "Они остались в файле «") +
                 name + W("».\n\n«Да» — показать эти слова здесь.\n«Нет» — не показывать их.")
           : W("Когда Windows завершала работу, изменения в файле «") + FileNameOf(path_) +
                 W("» не были сохранены. Слова остались в файле «") + name +
                 W("».\n\n«Да» — показать эти слова вместо сохранённых.\n«Нет» — оставить «") +
                 FileNameOf(path_) + W("» как есть.")) +
      W("\n\nФайл «") + name +
      W("» будет удалён, когда вы сохраните показанные слова; иначе он останется в папке.");
  if (Ask(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  Words->SetText(words);
  Review();
  rescued_ = rescue;
}

bool TListsForm::WriteWords(const std::wstring& path, std::string& error) const {
  const std::string target = Utf8(path);
  const std::string temp = target + ".zhishi-save.tmp";
  lists::files::Remove(temp);
  if (!lists::files::WriteNewFile(temp, lists::WordsFileBytes(Utf8(Words->Text())), error) ||
      !lists::files::Rename(temp, target, error)) {
    lists::files::Remove(temp);
    return false;
  }
  return true;
}

bool TListsForm::SaveWordsFile(const std::wstring& path) {
  std::string error;
  if (!WriteWords(path, error)) {
    Ask(rtl::Utf8ToWide("Файл «") + path + rtl::Utf8ToWide("» не сохранён: " + error + "."),
        MB_OK | MB_ICONERROR);
    return false;
  }
  path_ = path;
  savedText_ = Utf8(Words->Text());
  Review();
  if (!rescued_.empty()) {
    lists::files::Remove(Utf8(rescued_));
    rescued_.clear();
  }
  return true;
}

bool TListsForm::Save() {
  return path_.empty() ? SaveAs() : SaveWordsFile(path_);
}

std::wstring TListsForm::SaveFolder() const {
  return path_.empty() ? folder_ : path_.substr(0, path_.find_last_of(L"\\/"));
}

bool TListsForm::SaveAs() {
  const gui::DialogResult chosen = gui::SaveFileDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::Save),
      .Filter = rtl::Utf8ToWide(kWordsFilter),
      .DefaultExt = L"txt",
      .InitialDir = SaveFolder(),
      .FileName = path_.empty() ? L"words.txt" : FileNameOf(path_),
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::Save, chosen.Error);
    return false;
  }
  return chosen.Path && SaveWordsFile(*chosen.Path);
}

std::wstring TListsForm::DialogTitle(Dialog dialog) {
  switch (dialog) {
    case Dialog::Open:
      return W("Открыть список слов");
    case Dialog::Save:
      return W("Сохранить слова");
    case Dialog::ListsFolder:
      return W("Папка для списков и тренажёра");
    case Dialog::Cards:
      return W("Сохранить карточки для печати");
    case Dialog::CheckFolder:
      break;
  }
  return W("Папка с готовыми списками in1.txt и in2.txt");
}

void TListsForm::DialogFailed(Dialog dialog, long error) {
  constexpr const char* kAgain =
      " Попробуйте ещё раз; если окно так и не откроется, перезапустите программу.";
  std::wstring outcome;
  switch (dialog) {
    case Dialog::Open:
      outcome = W(std::string("Другой файл не открыт, слова в окне остались как были.") + kAgain);
      break;
    case Dialog::Save:
      // Restarting would lose them.
      outcome =
          W("Слова не сохранены и остались в окне. Попробуйте сохранить их ещё раз и не "
            "закрывайте окно, пока они не сохранены.");
      break;
    case Dialog::ListsFolder:
      outcome =
          W("Папка для списков осталась прежней: «") + folder_ + W(std::string("».") + kAgain);
      break;
    case Dialog::CheckFolder:
      outcome = W(std::string("Списки не проверены.") + kAgain);
      break;
    case Dialog::Cards:
      outcome = W(std::string("Карточки не сохранены.") + kAgain);
      break;
  }
  Ask(W("Окно «") + DialogTitle(dialog) +
          W("» не открылось: " + lists_window::DialogErrorText(error) + ".\n\n") + outcome,
      MB_OK | MB_ICONERROR);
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
  const gui::DialogResult chosen = gui::OpenFileDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::Open),
      .Filter = rtl::Utf8ToWide(kWordsFilter),
      .InitialDir = folder_,
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::Open, chosen.Error);
  } else if (chosen.Path && OpenWordsFile(*chosen.Path)) {
    OfferRescuedWords();
  }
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

bool TListsForm::MakeLists(bool announce) {
  Review();
  if (sheet_.errors > 0) {
    std::vector<lists::Finding> errors;
    for (const lists::Finding& finding : sheet_.made.findings)
      if (!lists::IsWarning(finding.kind)) errors.push_back(finding);
    Ask(rtl::Utf8ToWide("Списки не сделаны: в словах " +
                        lists::CountOf(sheet_.errors, "ошибка", "ошибки", "ошибок") + ".\n\n" +
                        FindingLines(errors)),
        MB_OK | MB_ICONWARNING);
    return false;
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
      return false;
    written = lists::WriteListPair(dir, sheet_.made, true);
  }
  if (!written.empty()) {
    Ask(rtl::Utf8ToWide("Списки не записаны.\n\n" + FindingLines(written)), MB_OK | MB_ICONERROR);
    return false;
  }
  if (!announce) return true;
  Ask(rtl::Utf8ToWide("Списки in1.txt и in2.txt записаны: " +
                      lists::CountOf(sheet_.made.wordCount, "слово", "слова", "слов") +
                      ".\nПапка: ") +
          folder_,
      MB_OK | MB_ICONINFORMATION);
  return true;
}

void TListsForm::CheckFolder(const std::wstring& folder) {
  const lists::CheckResult result = lists::CheckListPair(FolderArg(folder));
  const int problems = lists::CountProblems(result.findings);
  const int warnings = static_cast<int>(result.findings.size()) - problems;
  Ask(rtl::Utf8ToWide(FindingLines(result.findings) + (result.findings.empty() ? "" : "\n") +
                      lists::CheckSummary(result.pairCount, problems, warnings)),
      MB_OK | (problems > 0 ? MB_ICONWARNING : MB_ICONINFORMATION));
}

void TListsForm::CheckButtonClick(TObject*) {
  const gui::DialogResult chosen = gui::FolderDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::CheckFolder),
      .InitialDir = folder_,
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::CheckFolder, chosen.Error);
  } else if (chosen.Path) {
    CheckFolder(*chosen.Path);
  }
}

std::optional<lists::CardWords> TListsForm::WordsForCards() {
  Review();
  lists::CardWords cards = lists::ChooseCardWords(sheet_.made);
  if (!cards.words.empty()) return cards;
  if (sheet_.made.wordCount == 0) {
    Ask(rtl::Utf8ToWide("Карточки не сделаны: в списке нет ни одного слова. Напишите слова "
                        "слева, по одному в строке."),
        MB_OK | MB_ICONWARNING);
  } else {
    std::vector<lists::Finding> errors;
    for (const lists::Finding& finding : cards.findings)
      if (!lists::IsWarning(finding.kind)) errors.push_back(finding);
    Ask(rtl::Utf8ToWide("Карточки не сделаны: ни одно слово не обходится без ошибок.\n\n" +
                        FindingLines(errors)),
        MB_OK | MB_ICONWARNING);
  }
  return std::nullopt;
}

void TListsForm::CardsButtonClick(TObject*) {
  if (!WordsForCards()) return;
  // The number of variants is the kind of file chosen in the dialog.
  std::string filter;
  for (int n = 1; n <= lists::kMaxVariants; ++n) {
    filter +=
        "Карточки, " + lists::CountOf(n, "вариант", "варианта", "вариантов") + " (*.rtf)|*.rtf|";
  }
  int variants = 1;
  const gui::DialogResult chosen = gui::SaveFileDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::Cards),
      .Filter = rtl::Utf8ToWide(filter),
      .DefaultExt = L"rtf",
      .InitialDir = SaveFolder(),
      .FileName = path_.empty() ? rtl::Utf8ToWide("карточки.rtf")
                                : FileNameOf(rtl::Utf8ToWide(lists::DefaultCardsPath(Utf8(path_)))),
      .ChosenFilter = &variants,
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::Cards, chosen.Error);
    return;
  }
  if (chosen.Path) SaveCards(*chosen.Path, variants);
}

bool TListsForm::SaveCards(const std::wstring& path, int variants) {
  const std::optional<lists::CardWords> cards = WordsForCards();
  if (!cards) return false;
  lists::CardOptions options;
  options.variants = std::clamp(variants, 1, lists::kMaxVariants);
  options.seed = std::random_device{}();
  // The dialog has asked before replacing a file.
  const std::vector<lists::Finding> written =
      lists::WriteCardsFile(Utf8(path), lists::CardsDocument(cards->words, options), true);
  if (!written.empty()) {
    Ask(rtl::Utf8ToWide("Карточки не сохранены.\n\n" + FindingLines(written)),
        MB_OK | MB_ICONERROR);
    return false;
  }
  std::string text =
      ": " + lists::CountOf(static_cast<long>(cards->words.size()), "слово", "слова", "слов");
  if (options.variants > 1)
    text += ", " + lists::CountOf(options.variants, "вариант", "варианта", "вариантов");
  text += ".";
  if (cards->leftOut > 0) {
    std::vector<lists::Finding> errors;
    for (const lists::Finding& finding : cards->findings)
      if (!lists::IsWarning(finding.kind)) errors.push_back(finding);
    text += std::string("\n\n") +
            drill::PluralForm(cards->leftOut, "Не вошло ", "Не вошли ", "Не вошло ") +
            lists::CountOf(cards->leftOut, "слово", "слова", "слов") + " с ошибками:\n" +
            FindingLines(errors);
  }
  text += "\n\nОткрыть документ, чтобы посмотреть и напечатать его?";
  if (Ask(rtl::Utf8ToWide("Карточки сохранены в файл «") + path + rtl::Utf8ToWide("»" + text),
          MB_YESNO | MB_ICONQUESTION) == IDYES)
    OpenDocument(path);
  return true;
}

bool TListsForm::OpenDocument(const std::wstring& path) {
  const auto code = reinterpret_cast<INT_PTR>(
      ShellExecuteW(Handle(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (code > 32) return true;
  std::string why;
  switch (code) {
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      why = "в Windows нет программы, которая открывает такие документы";
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      why = "файл не найден";
      break;
    case SE_ERR_ACCESSDENIED:
      why = "доступ запрещён";
      break;
    case SE_ERR_OOM:
    case 0:
      why = "не хватает памяти";
      break;
    default:
      why = "Windows не смогла открыть его (код " + std::to_string(code) + ")";
  }
  Ask(rtl::Utf8ToWide("Документ «") + path +
          rtl::Utf8ToWide("» не открыт: " + why +
                          ". Откройте его сами в Word, LibreOffice Writer или WordPad."),
      MB_OK | MB_ICONERROR);
  return false;
}

void TListsForm::FolderButtonClick(TObject*) {
  const gui::DialogResult chosen = gui::FolderDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::ListsFolder),
      .InitialDir = folder_,
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::ListsFolder, chosen.Error);
  } else if (chosen.Path) {
    SetFolder(*chosen.Path);
  }
}

bool TListsForm::ListsMatchWords() const {
  const lists::MadeLists& made = sheet_.made;
  if (made.gapped.empty()) return false;  // the words make no lists
  const std::string dir = FolderArg(folder_);
  std::string in1, in2, error;
  return lists::files::ReadInput(lists::JoinPath(dir, "in1.txt"), in1, error) &&
         in1 == made.gapped &&
         lists::files::ReadInput(lists::JoinPath(dir, "in2.txt"), in2, error) &&
         in2 == made.correct;
}

bool TListsForm::DrillListsSettled() {
  Review();
  // With no words there is nothing to make lists of: the drill reads the folder's.
  if (blank_ || ListsMatchWords()) return true;
  const std::string dir = FolderArg(folder_);
  const bool have1 = lists::files::IsRegularFile(lists::JoinPath(dir, "in1.txt"));
  const bool have2 = lists::files::IsRegularFile(lists::JoinPath(dir, "in2.txt"));
  std::wstring state;
  if (have1 && have2) {
    state = W("Списки in1.txt и in2.txt в папке «") + folder_ +
            W("» не совпадают со словами в окне: тренажёр спросит не эти слова.");
  } else {
    state = W("В папке «") + folder_ +
            W(!have1 && !have2 ? "» нет списков in1.txt и in2.txt."
              : !have1         ? "» нет списка in1.txt."
                               : "» нет списка in2.txt.");
  }
  switch (Ask(state + W("\n\nСделать списки из слов в окне, прежде чем открыть тренажёр?\n"
                        "«Да» — сделать списки и открыть тренажёр.\n"
                        "«Нет» — открыть тренажёр со списками как есть.\n"
                        "«Отмена» — не открывать тренажёр."),
              MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return MakeLists(false);
    case IDNO:
      return true;
    default:
      return false;
  }
}

void TListsForm::DrillButtonClick(TObject*) {
  if (!DrillListsSettled()) return;
  const std::wstring drill = ProgramFolder() + L"\\Zhishi.exe";
  std::wstring command = L"\"" + drill + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(drill.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &si, &pi)) {
    const DWORD code = GetLastError();
    Ask(rtl::Utf8ToWide(
            lists::DrillNotStartedText(static_cast<int>(code), Utf8(drill), Utf8(folder_))),
        MB_OK | MB_ICONERROR);
    return;
  }
  const gui::KernelHandle process(pi.hProcess), thread(pi.hThread);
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
  if (!ChangesSettled()) return false;
  shutdownBlock_.reset();
  return true;
}

std::wstring TListsForm::ShutdownBlockReason() const {
  return shutdownBlock_ ? shutdownBlock_->Reason() : std::wstring();
}

std::wstring TListsForm::RescuePath() const {
  if (path_.empty()) return W(FolderArg(folder_)) + W("слова (не сохранено).txt");
  const size_t slash = path_.find_last_of(L"\\/");
  const std::wstring dir = slash == std::wstring::npos ? L"" : path_.substr(0, slash + 1);
  std::wstring name = FileNameOf(path_);
  if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) name.resize(dot);
  return dir + name + W(" (не сохранено).txt");
}

void TListsForm::RescueWords() {
  // No box can be answered now. The words go beside their file, never over
  // it: the teacher did not choose to keep them there.
  std::string error;
  WriteWords(RescuePath(), error);
}

// Sign-out, shut-down and restart, and an installer's request to close the
// program (ENDSESSION_CLOSEAPP, from the Restart Manager) are all held while
// the words are unsaved, with a reason Windows shows: the teacher comes back
// and answers the usual question. The program does not register to be
// restarted, so closing it on the installer's word would drop the words. A
// session that cannot wait (ENDSESSION_CRITICAL), or ends all the same,
// leaves the words in a file beside their own.
LRESULT TListsForm::QueryEndSession(LPARAM reason) {
  if (!Modified()) {
    shutdownBlock_.reset();
    return TRUE;
  }
  if (reason & ENDSESSION_CRITICAL) {
    RescueWords();
    return TRUE;
  }
  if (!shutdownBlock_)
    shutdownBlock_.emplace(Handle(), W("Слова в окне «Списки слов для тренажёра» не сохранены. "
                                       "Вернитесь в окно и сохраните их или откажитесь от них"));
  return FALSE;
}

bool TListsForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_QUERYENDSESSION:
      result = QueryEndSession(lp);
      return true;
    case WM_ENDSESSION:
      if (wp && Modified()) RescueWords();
      result = 0;
      return true;
    case kOfferRescuedWords:
      OfferRescuedWords();
      result = 0;
      return true;
  }
  return false;
}
