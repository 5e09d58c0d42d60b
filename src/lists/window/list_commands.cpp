// What the window's buttons do, after their dialogs.
#include "lists/window/lists_form.h"

#include <shellapi.h>

#include <algorithm>
#include <random>

#include "drill/list_rules.h"
#include "gui/application.h"
#include "gui/dialogs.h"
#include "lists/library/check_lists.h"
#include "lists/library/files.h"
#include "lists/library/lesson_folder.h"
#include "lists/library/make_lists.h"
#include "lists/library/system_errors.h"
#include "lists/library/text.h"
#include "lists/window/error_text.h"
#include "lists/window/window_text.h"

using lists_window::FileNameOf;
using lists_window::FolderArg;
using lists_window::FolderOfPath;
using lists_window::Utf8;
using lists_window::W;

namespace {

constexpr const char* kWordsFilter = "Списки слов (*.txt)|*.txt|Все файлы (*.*)|*.*|";
// A box lists no more findings than fit on a screen.
constexpr size_t kFindingsInBox = 15;

std::wstring ProgramFolder() {
  return FolderOfPath(gui::ProgramPath());
}

std::wstring ReadyListsFolder() {
  return ProgramFolder() + L"\\" + W(lists::kReadyListsFolder);
}

// Folders as Windows compares them: whole paths, either separator, any case.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  auto full = [](const std::wstring& folder) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n =
          GetFullPathNameW(folder.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
      if (n == 0) return folder;
      if (n < path.size()) {
        path.resize(n);
        break;
      }
      path.resize(n);
    }
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
  };
  const std::wstring x = full(a), y = full(b);
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                              static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

std::string FindingLines(const std::vector<lists::Finding>& findings) {
  return lists::FindingLines(findings, kFindingsInBox);
}

}  // namespace

bool TListsForm::OpenWordsFile(const std::wstring& path) {
  std::string error;
  if (!document_.Open(Utf8(path), error)) {
    Ask(W("Файл «") + path + W("» не открыт: " + error + "."), MB_OK | MB_ICONERROR);
    return false;
  }
  ShowDocument();
  return true;
}

void TListsForm::OpenChosenFile() {
  if (!unsaved_.Settle()) return;
  const gui::DialogResult chosen = gui::OpenFileDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::Open),
      .Filter = W(kWordsFilter),
      .InitialDir = OpenFolder(),
  });
  if (chosen.Failed()) {
    DialogFailed(Dialog::Open, chosen.Error);
  } else if (chosen.Path && OpenWordsFile(*chosen.Path) && unsaved_.OfferRescue()) {
    ShowDocument();
  }
}

bool TListsForm::SaveWordsFile(const std::wstring& path) {
  std::string error;
  if (!document_.Save(Utf8(path), error)) {
    Ask(W("Слова не сохранены: файл «") + path +
            W("» не записан: " + error +
              ".\n\nСлова остались в окне. Сохраните их "
              "ещё раз или в другой файл кнопкой "
              "«Сохранить как…»."),
        MB_OK | MB_ICONERROR);
    return false;
  }
  ShowFileName();
  unsaved_.Changed();
  return true;
}

bool TListsForm::Save() {
  // A ready list stays as it came: the teacher's version gets a name of its own.
  return document_.Path().empty() || IsReadyList(FilePath()) ? SaveAs() : SaveWordsFile(FilePath());
}

bool TListsForm::IsReadyList(const std::wstring& path) {
  return !path.empty() && SameFolder(FolderOfPath(path), ReadyListsFolder());
}

std::wstring TListsForm::OpenFolder() const {
  const std::wstring path = FilePath();
  // The package's sample words are no list of the teacher's either.
  const bool teachers =
      !path.empty() && !IsReadyList(path) &&
      !(SameFolder(FolderOfPath(path), ProgramFolder()) &&
        CompareStringOrdinal(FileNameOf(path).c_str(), -1, W(lists::kLessonWordsName).c_str(), -1,
                             TRUE) == CSTR_EQUAL);
  if (!teachers && lists::files::IsDirectory(Utf8(ReadyListsFolder()))) return ReadyListsFolder();
  return folder_;
}

std::wstring TListsForm::SaveFolder() const {
  const std::wstring path = FilePath();
  return path.empty() || IsReadyList(path) ? folder_ : FolderOfPath(path);
}

bool TListsForm::SaveAs() {
  const std::wstring path = FilePath();
  const gui::DialogResult chosen = gui::SaveFileDialog({
      .Owner = Handle(),
      .Title = DialogTitle(Dialog::Save),
      .Filter = W(kWordsFilter),
      .DefaultExt = L"txt",
      .InitialDir = SaveFolder(),
      .FileName = path.empty() ? W(lists::kLessonWordsName) : FileNameOf(path),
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

bool TListsForm::MakeLists(bool announce) {
  const lists::WordSheet& sheet = table_.Sheet();
  if (sheet.errors > 0) {
    Ask(W("Списки не сделаны: в словах " +
          lists::CountOf(sheet.errors, "ошибка", "ошибки", "ошибок") + ".\n\n" +
          FindingLines(lists::ErrorsOnly(sheet.made.findings))),
        MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string dir = FolderArg(folder_);
  std::vector<lists::Finding> written = lists::WriteListPair(dir, sheet.made, false);
  bool exists = !written.empty();
  for (const lists::Finding& finding : written)
    exists = exists && finding.kind == lists::Kind::FileExists;
  if (exists) {
    if (Ask(W("В папке «") + folder_ +
                W("» уже есть списки in1.txt и in2.txt. Заменить их новыми?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
    written = lists::WriteListPair(dir, sheet.made, true);
  }
  if (!written.empty()) {
    Ask(W("Списки не записаны.\n\n" + FindingLines(written)), MB_OK | MB_ICONERROR);
    return false;
  }
  const std::optional<lists::LessonFolder> lesson = FillLessonFolder();
  if (!announce) return true;
  std::string text = "Списки in1.txt и in2.txt записаны: " +
                     lists::CountOf(sheet.made.wordCount, "слово", "слова", "слов") + ".";
  std::string after;
  UINT icon = MB_ICONINFORMATION;
  if (lesson && lesson->problems.empty()) {
    after =
        "\n\nВ этой папке теперь всё, что нужно ученикам: списки, тренажёр Zhishi.exe и "
        "файл слов «" +
        Utf8(LessonWordsName()) + "»";
    after +=
        ". Скопируйте её целиком на компьютеры учеников, на флешку или в общую папку, а "
        "ученики пусть запустят в ней Zhishi.exe.";
  } else if (lesson) {
    icon = MB_ICONWARNING;
    after = "\n\nНо для урока в папке не всё:";
    for (const lists::LessonProblem& problem : lesson->problems)
      after += "\n— " + problem.text + ".";
  }
  Ask(W(text + "\nПапка: ") + folder_ + W(after), MB_OK | icon);
  return true;
}

std::optional<lists::LessonFolder> TListsForm::FillLessonFolder() {
  // The program's own folder has its drill, and the words are where the teacher keeps them.
  if (SameFolder(folder_, ProgramFolder())) return std::nullopt;
  const std::wstring path = FilePath();
  // A words file of the folder itself is already there.
  const bool inFolder = !path.empty() && SameFolder(FolderOfPath(path), folder_);
  return lists::FillLessonFolder(FolderArg(ProgramFolder()), FolderArg(folder_),
                                 inFolder ? "" : Utf8(LessonWordsName()), document_.Text());
}

std::wstring TListsForm::LessonWordsName() const {
  const std::wstring path = FilePath();
  return path.empty() ? W(lists::kLessonWordsName) : FileNameOf(path);
}

void TListsForm::CheckFolder(const std::wstring& folder) {
  const lists::CheckResult result = lists::CheckListPair(FolderArg(folder));
  const int problems = lists::CountProblems(result.findings);
  const int warnings = static_cast<int>(result.findings.size()) - problems;
  Ask(W(FindingLines(result.findings) + (result.findings.empty() ? "" : "\n") +
        lists::CheckSummary(result.pairCount, problems, warnings)),
      MB_OK | (problems > 0 ? MB_ICONWARNING : MB_ICONINFORMATION));
}

std::optional<std::wstring> TListsForm::ChosenFolder(Dialog dialog) {
  const gui::DialogResult chosen = gui::FolderDialog({
      .Owner = Handle(),
      .Title = DialogTitle(dialog),
      .InitialDir = folder_,
  });
  if (chosen.Failed()) DialogFailed(dialog, chosen.Error);
  return chosen.Failed() ? std::nullopt : chosen.Path;
}

void TListsForm::CheckChosenFolder() {
  if (const std::optional<std::wstring> folder = ChosenFolder(Dialog::CheckFolder))
    CheckFolder(*folder);
}

std::optional<lists::CardWords> TListsForm::WordsForCards() {
  const lists::WordSheet& sheet = table_.Sheet();
  lists::CardWords cards = lists::ChooseCardWords(sheet.made);
  if (!cards.words.empty()) return cards;
  if (sheet.made.wordCount == 0) {
    Ask(W("Карточки не сделаны: в списке нет ни одного слова. Напишите слова "
          "слева, по одному в строке."),
        MB_OK | MB_ICONWARNING);
  } else {
    Ask(W("Карточки не сделаны: ни одно слово не обходится без ошибок.\n\n" +
          FindingLines(lists::ErrorsOnly(cards.findings))),
        MB_OK | MB_ICONWARNING);
  }
  return std::nullopt;
}

void TListsForm::SaveChosenCards() {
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
      .Filter = W(filter),
      .DefaultExt = L"rtf",
      .InitialDir = SaveFolder(),
      .FileName = document_.Path().empty()
                      ? W("карточки.rtf")
                      : FileNameOf(W(lists::DefaultCardsPath(document_.Path()))),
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
    Ask(W("Карточки не сохранены.\n\n" + FindingLines(written)), MB_OK | MB_ICONERROR);
    return false;
  }
  std::string text = ": " + lists::CardsSummary(*cards, options.variants);
  if (cards->leftOut > 0) {
    text += ":\n" + FindingLines(lists::ErrorsOnly(cards->findings));
  } else {
    text += ".";
  }
  text += "\n\nОткрыть документ, чтобы посмотреть и напечатать его?";
  if (Ask(W("Карточки сохранены в файл «") + path + W("»" + text), MB_YESNO | MB_ICONQUESTION) ==
      IDYES)
    OpenDocument(path);
  return true;
}

bool TListsForm::OpenDocument(const std::wstring& path) {
  const auto code = reinterpret_cast<INT_PTR>(
      ShellExecuteW(Handle(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (code > 32) return true;
  Ask(W(lists::DocumentNotOpenedText(static_cast<long>(code), Utf8(path))), MB_OK | MB_ICONERROR);
  return false;
}

void TListsForm::ChooseFolder() {
  if (const std::optional<std::wstring> folder = ChosenFolder(Dialog::ListsFolder))
    SetFolder(*folder);
}

bool TListsForm::ListsMatchWords() const {
  const lists::MadeLists& made = table_.Sheet().made;
  if (made.gapped.empty()) return false;  // the words make no lists
  const std::string dir = FolderArg(folder_);
  std::string in1, in2, error;
  return lists::files::ReadInput(lists::JoinPath(dir, drill::GappedListName), in1, error) &&
         in1 == made.gapped &&
         lists::files::ReadInput(lists::JoinPath(dir, drill::CorrectListName), in2, error) &&
         in2 == made.correct;
}

bool TListsForm::DrillListsSettled() {
  // With no words there is nothing to make lists of: the drill reads the folder's.
  if (table_.Blank() || ListsMatchWords()) return true;
  const std::string dir = FolderArg(folder_);
  const bool have1 = lists::files::IsRegularFile(lists::JoinPath(dir, drill::GappedListName));
  const bool have2 = lists::files::IsRegularFile(lists::JoinPath(dir, drill::CorrectListName));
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

void TListsForm::StartDrill() {
  if (!DrillListsSettled()) return;
  const std::wstring drill = ProgramFolder() + L"\\" + W(lists::kDrillProgram);
  std::wstring command = L"\"" + drill + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(drill.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &si, &pi)) {
    const DWORD code = GetLastError();
    Ask(W(lists::DrillNotStartedText(static_cast<int>(code), Utf8(drill), Utf8(folder_))),
        MB_OK | MB_ICONERROR);
    return;
  }
  const gui::KernelHandle process(pi.hProcess), thread(pi.hThread);
}
