/*
 * Turns the session's questions, messages and errors into the Russian texts a teacher reads, with
 * the buttons and icon of each box. Both Say functions visit a variant and pick the lambda for the
 * alternative it holds, so a new alternative needs a lambda here before the code compiles. Lists
 * of findings pass through BoxLines, which keeps a box from outgrowing the screen, and error codes
 * become phrases that the boxes build into their sentences. The functions keep no state between
 * calls; the session acts on the answers.
 */
#include "lists/session/teacher_says.h"

#include <cstdint>
#include <new>

#include "lists/words/cards.h"
#include "lists/files/paths.h"
#include "lists/words/file_errors.h"
#include "lists/words/text.h"

namespace lists {

namespace {

// For findings whose paths stay whole: no folder is given, so nothing is cut from them.
std::string Lines(const std::vector<Finding>& findings) {
  return BoxLines(findings);
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. «ё» is D1 91: D1 & C0 is C0 and counts, 91 & C0 is 80 and does not, so it is one
// letter. Counting bytes would make Russian lines seem about twice as long.
std::size_t Letters(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string FolderNamed(const std::string& folder) {
  return "Папка: «" + folder + "»\n\n";
}

// Joins the call operators of several lambdas into one object, so that std::visit chooses among
// them by the type of the alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the types be deduced from the lambdas in the braces; closure types have no names to write
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

using Buttons = Box::Buttons;
using Icon = Box::Icon;

Box Notice(std::string text, Icon icon) {
  return {.text = std::move(text), .buttons = Buttons::Ok, .icon = icon};
}

// Begins with a space because it is appended to a finished sentence.
constexpr const char* kAgain =
    " Попробуйте ещё раз; если окно так и не откроется, перезапустите программу.";

}  // namespace

// Works on a copy, since the folder is cut out of the file names, and counts how many findings fit
// into kBoxLines lines once the box has wrapped them. Findings are taken whole and in order: the
// first that does not fit ends the count, even if a shorter one follows.
std::string BoxLines(const std::vector<Finding>& findings, const std::string& folder) {
  std::vector<Finding> shown = findings;
  // The guard also keeps the loop below finite: an empty prefix would be found at 0 again and
  // again, and erasing it would change nothing.
  if (!folder.empty()) {
    const std::string prefix = paths::Join(folder, "");
    for (Finding& finding : shown)
      for (std::size_t at; (at = finding.file.find(prefix)) != std::string::npos;)
        finding.file.erase(at, prefix.size());
  }
  // The line "…и ещё" takes one.
  std::size_t count = 0, lines = 0;
  for (const Finding& finding : shown) {
    // Division rounded up. If a line held 60 letters, a finding of 60 would take (60 + 59) / 60 =
    // 1 line and one of 61 would take 120 / 60 = 2.
    const std::size_t wrapped =
        (Letters(FormatFinding(finding)) + kBoxLineLetters - 1) / kBoxLineLetters;
    // Only the last finding may use the final line, as nothing is left to announce after it. With
    // a limit of 20 and 18 lines used, a finding of two lines fits if it is the last (20) but not
    // if others follow (21).
    const bool last = count + 1 == shown.size();
    if (lines + wrapped + (last ? 0 : 1) > kBoxLines) break;
    lines += wrapped;
    ++count;
  }
  return FindingLines(shown, count);
}

// The texts explain what each button does, so a change to what the session does on an answer needs
// a change here too.
Box Say(const Question& question) {
  return std::visit(
      Overloaded{
          [](const ask::SaveChanges& q) {
            return Box{"Сохранить изменения в «" + q.name + "»?", Buttons::YesNoCancel,
                       Icon::Question};
          },
          [](const ask::ReplaceLists& q) {
            return Box{
                "В папке «" + q.folder + "» уже есть списки in1.txt и in2.txt. Заменить их новыми?",
                Buttons::YesNo, Icon::Question, true};
          },
          [](const ask::MakeListsFirst& q) {
            std::string state;
            // With both lists present the text says that they differ from the words in the window,
            // so this question must not be asked when they match.
            if (q.haveGapped && q.haveCorrect) {
              state = "Списки in1.txt и in2.txt в папке «" + q.folder +
                      "» не совпадают со словами в окне: тренажёр спросит не эти слова.";
            } else {
              // At least one list is missing here. The first test takes the case of both, the
              // second that of in1.txt alone, so the last text is left for in2.txt alone.
              state = "В папке «" + q.folder +
                      (!q.haveGapped && !q.haveCorrect ? "» нет списков in1.txt и in2.txt."
                       : !q.haveGapped                 ? "» нет списка in1.txt."
                                                       : "» нет списка in2.txt.");
            }
            return Box{state +
                           "\n\nСделать списки из слов в окне, прежде чем открыть тренажёр?\n"
                           "«Да» — сделать списки и открыть тренажёр.\n"
                           "«Нет» — открыть тренажёр со списками как есть.\n"
                           "«Отмена» — не открывать тренажёр.",
                       Buttons::YesNoCancel, Icon::Question};
          },
          [](const ask::OpenCards& q) {
            std::string text = "Карточки сохранены в файл «" + q.path + "»: " + q.summary;
            // The summary ends in a full stop, or in a colon when cards were left out and their
            // findings follow.
            text += q.leftOut.empty() ? "." : ":\n" + Lines(q.leftOut);
            text += "\n\nОткрыть документ, чтобы посмотреть и напечатать его?";
            return Box{text, Buttons::YesNo, Icon::Question};
          },
          [](const ask::TakeRescued& q) {
            // An empty file means that the words never had a file of their own, so there is no
            // saved version to compare them with or to keep.
            std::string text =
                q.file.empty()
                    ? "В прошлый раз программа закрылась, а слова в этом окне не были сохранены. "
                      "Они остались в файле «" +
                          q.rescue +
                          "».\n\n«Да» — показать эти слова здесь.\n«Нет» — не показывать их."
                    : "В прошлый раз программа закрылась, а изменения в файле «" + q.file +
                          "» не были сохранены. Слова остались в файле «" + q.rescue +
                          "».\n\n«Да» — показать эти слова вместо сохранённых.\n«Нет» — "
                          "оставить «" +
                          q.file + "» как есть.";
            // Goes with a named file only, since the sentence quotes q.file.
            if (q.missing)
              text += "\n\nСамого файла «" + q.file +
                      "» больше нет: сохраните слова, и он будет записан снова.";
            // A promise the session has to keep: the rescue copy goes only after the words shown
            // from it are saved, and answering «Нет» leaves it in place.
            text += "\n\nФайл «" + q.rescue +
                    "» будет удалён, когда вы сохраните показанные слова; иначе он останется "
                    "в папке.";
            return Box{text, Buttons::YesNo, Icon::Question};
          },
      },
      question);
}

namespace {

// On saving, TooLarge means that the program could not open its own file again later, so the
// teacher is told to shorten the list. Other codes read the same as anywhere else.
std::string NotSavedReason(const files::FileError& error) {
  if (error.code != files::FileError::TooLarge) return FileErrorText(error);
  return "слов больше, чем программа потом откроет (" + TooLargeText() +
         "): уберите лишнее и сохраните снова; пока слова в окне и в его копии";
}

}  // namespace

// Gives a phrase without a dash before it or a full stop after it; the box for ListsMade adds
// both.
std::string LessonProblemText(const LessonProblem& problem) {
  const std::string& name = problem.file;
  switch (problem.kind) {
    case LessonProblem::NoDrill:
      return "тренажёра " + name + " нет рядом с этой программой («" + problem.programDir +
             "»): скопируйте его в папку урока сами";
    case LessonProblem::DrillOpen:
      return "тренажёр " + name +
             " в этой папке открыт (возможно, на компьютерах учеников): его нужно закрыть, "
             "и только тогда его можно заменить; пока там остался прежний";
    case LessonProblem::DrillNotCopied:
      return "тренажёр " + name + " не скопирован: " + FileErrorText(problem.error);
    case LessonProblem::OtherWords:
      return "файл слов «" + name + "» там уже есть, и в нём другие слова: он оставлен как был";
    case LessonProblem::WordsNotWritten:
      return "файл слов «" + name + "» не записан: " + FileErrorText(problem.error);
  }
  // The switch has no default, so that a compiler can warn when a new kind has no text. This
  // return serves only a value outside the enum.
  return "";
}

Box Say(const Message& message) {
  return std::visit(
      Overloaded{
          [](const tell::FileNotOpened& m) {
            return Notice("Файл «" + m.path + "» не открыт: " + FileErrorText(m.error) + ".",
                          Icon::Error);
          },
          [](const tell::WordsNotSaved& m) {
            // A filled overOwn takes the place of the file error: the save was refused because of
            // the program's own file, and m.error is not consulted.
            return Notice(
                "Слова не сохранены: файл «" + m.path + "» не записан: " +
                    (m.overOwn.empty() ? NotSavedReason(m.error) : say::OverOwnFile(m.overOwn)) +
                    ".\n\nСлова остались в окне. Сохраните их "
                    "ещё раз или в другой файл кнопкой "
                    "«Сохранить как…».",
                Icon::Error);
          },
          [](const tell::DialogFailed& m) {
            std::string outcome;
            // Each outcome says what stayed as it was, because a dialog that did not open has
            // changed nothing.
            switch (m.dialog) {
              case Dialog::Open:
                // The std::string is needed: two plain character pointers cannot be joined with +.
                outcome =
                    std::string("Другой файл не открыт, слова в окне остались как были.") + kAgain;
                break;
              case Dialog::Save:
                // Restarting would lose them.
                outcome =
                    "Слова не сохранены и остались в окне. Попробуйте сохранить их ещё раз и не "
                    "закрывайте окно, пока они не сохранены.";
                break;
              case Dialog::ListsFolder:
                outcome = "Папка для списков осталась прежней: «" + m.folder + "»." + kAgain;
                break;
              case Dialog::CheckFolder:
                outcome = std::string("Списки не проверены.") + kAgain;
                break;
              case Dialog::Cards:
                outcome = std::string("Карточки не сохранены.") + kAgain;
                break;
            }
            // The title comes from SayDialog, so the box names the dialog by the title it would
            // have shown.
            return Notice("Окно «" + SayDialog(m.dialog).title +
                              "» не открылось: " + DialogErrorText(m.error) + ".\n\n" + outcome,
                          Icon::Error);
          },
          [](const tell::ListsRefused& m) {
            return Notice("Списки не сделаны: в словах " +
                              CountOf(m.errors, "ошибка", "ошибки", "ошибок") + ".\n\n" +
                              Lines(m.findings),
                          Icon::Warning);
          },
          [](const tell::ListsNotWritten& m) {
            // The folder is named once at the top and cut from the findings below, which leaves
            // more of the box for them.
            return Notice(
                "Списки не записаны.\n\n" + FolderNamed(m.folder) + BoxLines(m.findings, m.folder),
                Icon::Error);
          },
          [](const tell::ListsKept& m) {
            return Notice("Списки не заменены: в папке «" + m.folder +
                              "» остались прежние списки in1.txt и in2.txt. Тренажёр спросит их "
                              "слова, а не слова в окне.",
                          Icon::Information);
          },
          [](const tell::DrillOnOldLists& m) {
            return Notice("Тренажёр откроется со списками, которые уже были в папке «" + m.folder +
                              "»: они сделаны не из слов в окне.",
                          Icon::Information);
          },
          [](const tell::ListsMade& m) {
            std::string text =
                "Списки in1.txt и in2.txt записаны: " + CountOf(m.words, "слово", "слова", "слов") +
                ".\nПапка: " + m.folder;
            Icon icon = Icon::Information;
            // There are three cases: no lesson was asked for and the text stays short; the lesson
            // is complete and the text says how to hand it out; or something is missing, and the
            // icon turns to a warning although the lists themselves were written.
            if (m.lesson && m.lesson->problems.empty()) {
              text +=
                  "\n\nВ этой папке теперь всё, что нужно ученикам: списки, тренажёр Zhishi.exe и "
                  "файл слов «" +
                  m.wordsName +
                  "». Скопируйте её целиком на компьютеры учеников, на флешку или в общую папку, "
                  "а ученики пусть запустят в ней Zhishi.exe.";
            } else if (m.lesson) {
              icon = Icon::Warning;
              text += "\n\nНо для урока в папке не всё:";
              for (const LessonProblem& problem : m.lesson->problems)
                text += "\n— " + LessonProblemText(problem) + ".";
            }
            return Notice(text, icon);
          },
          [](const tell::FolderChecked& m) {
            const int problems = CountProblems(m.findings);
            // Whatever is not a problem counts as a warning: 5 findings with 2 problems give 3
            // warnings. Warnings alone leave the icon at Information.
            const int warnings = static_cast<int>(m.findings.size()) - problems;
            return Notice(FolderNamed(m.folder) + BoxLines(m.findings, m.folder) +
                              (m.findings.empty() ? "" : "\n") +
                              CheckSummary(m.pairs, problems, warnings),
                          problems > 0 ? Icon::Warning : Icon::Information);
          },
          [](const tell::NoWordsForCards&) {
            return Notice(
                "Карточки не сделаны: в списке нет ни одного слова. Напишите слова "
                "слева, по одному в строке.",
                Icon::Warning);
          },
          [](const tell::NoSoundWordForCards& m) {
            return Notice("Карточки не сделаны: ни одно слово не обходится без ошибок.\n\n" +
                              Lines(m.findings),
                          Icon::Warning);
          },
          [](const tell::CardsNotSaved& m) {
            return Notice("Карточки не сохранены.\n\n" + Lines(m.findings), Icon::Error);
          },
          [](const tell::DocumentNotOpened& m) {
            return Notice(DocumentNotOpenedText(m.code, m.path), Icon::Error);
          },
          [](const tell::DrillNotStarted& m) {
            return Notice(DrillNotStartedText(m.code, m.drill, m.folder), Icon::Error);
          },
          [](const tell::LastFileGone& m) {
            // An empty opened means that no other file took the place of the lost one.
            return Notice("Файла слов «" + m.path +
                              "», с которым вы работали в прошлый раз, больше нет на месте. " +
                              (m.opened.empty() ? std::string("Окно начинается без файла.")
                                                : "Вместо него открыт «" + m.opened + "»."),
                          Icon::Warning);
          },
      },
      message);
}

// Gives the title, the filter and the default extension. Folder dialogs have no use for the last
// two and leave them empty.
DialogWords SayDialog(Dialog dialog) {
  // The filter is a row of pairs, a label and then its pattern, each closed by a bar.
  constexpr const char* kWords = "Списки слов (*.txt)|*.txt|Все файлы (*.*)|*.*|";
  switch (dialog) {
    case Dialog::Open:
      return {"Открыть список слов", kWords, "txt"};
    case Dialog::Save:
      return {"Сохранить слова", kWords, "txt"};
    case Dialog::ListsFolder:
      return {"Папка для списков и тренажёра", "", ""};
    case Dialog::Cards:
      return {"Сохранить карточки для печати", "Карточки для печати (*.rtf)|*.rtf|", "rtf"};
    case Dialog::CheckFolder:
      // Leaves the switch for the return below it, which also gives the function a value on every
      // path.
      break;
  }
  return {"Папка с готовыми списками in1.txt и in2.txt", "", ""};
}

// Two families of codes arrive in one number: small positive ones from the common dialogs and
// HRESULTs from the folder dialog. Known codes are grouped by what a teacher can do about them,
// then wrapped Windows errors are unpacked, and the rest are reported as unknown by number.
std::string DialogErrorText(long error) {
  // The common dialogs' extended errors and the HRESULTs of the folder
  // dialog, by their values in the Windows headers.
  enum : std::uint32_t {
    kDialogFailure = 0xFFFF,
    kInitialization = 0x0002,
    kNoTemplate = 0x0003,
    kLoadStrFailure = 0x0005,
    kFindResFailure = 0x0006,
    kLoadResFailure = 0x0007,
    kMemAllocFailure = 0x0009,
    kMemLockFailure = 0x000A,
    kInvalidFileName = 0x3002,
    kBufferTooSmall = 0x3003,
    kOutOfMemoryResult = 0x8007000E,
    kComNotInitialized = 0x800401F0,
    kClassNotRegistered = 0x80040154,
    kNoInterface = 0x80004002,
    kClassNotAvailable = 0x80040111,
  };
  // A failed HRESULT is negative in a 32-bit long, so it is compared unsigned: -2147024882 becomes
  // 0x8007000E, which matches kOutOfMemoryResult.
  const auto code = static_cast<std::uint32_t>(error);
  switch (code) {
    case kMemAllocFailure:
    case kMemLockFailure:
    case kOutOfMemoryResult:
      return "не хватило памяти";
    case kInvalidFileName:
      return "имя файла или папки в нём недопустимо";
    case kBufferTooSmall:
      return "путь к файлу слишком длинный";
    case kDialogFailure:
    case kInitialization:
    case kLoadResFailure:
    case kLoadStrFailure:
    case kFindResFailure:
    case kNoTemplate:
      return "система не смогла его показать";
    case kComNotInitialized:
    case kClassNotRegistered:
    case kNoInterface:
    case kClassNotAvailable:
      return "окно выбора папки недоступно в этой системе";
  }
  // A Windows error wrapped as an HRESULT reads as the error itself.
  constexpr std::uint32_t kFacilityWin32 = 7;
  // The top bit marks a failure, the bits from 16 up hold the facility and the low 16 the error.
  // For 0x80070005, 0x8007 & 0x1FFF is 7, so the text is that of Windows error 5. 0x8007000E has
  // the same form, but the switch has already answered it.
  if ((code & 0x80000000u) && ((code >> 16) & 0x1FFF) == kFacilityWin32)
    return SystemErrorText(static_cast<int>(code & 0xFFFF));
  return UnknownSystemError(static_cast<int>(error));
}

// Throws the exception again, as an exception_ptr does not otherwise show its type. The pointer
// must not be null, which std::rethrow_exception does not allow. Nothing escapes from the
// handlers' choice: what is not bad_alloc falls to the second one.
std::string ErrorBoxText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "Не хватило памяти, и действие не выполнено. Слова в окне остались как были: "
           "сохраните их, закройте другие программы и попробуйте ещё раз";
  } catch (...) {
    // The class library's own failures (a window that could not be built)
    // say nothing a teacher could act on beyond this.
    return "Действие не выполнено из-за внутренней ошибки программы. Если слова в окне не "
           "сохранены, сохраните их, затем закройте программу и откройте её снова";
  }
}

std::string FolderLine(const std::string& folder) {
  return "Папка для списков и тренажёра: " + folder;
}

// Only the file's name goes into the title; FileLine shows the whole path.
std::string WindowTitle(const std::string& path) {
  if (path.empty()) return kWindowTitle;
  return paths::Name(path) + " — " + kWindowTitle;
}

// Without a path the modified flag makes no difference, since the line already says that nothing
// is saved.
std::string FileLine(const std::string& path, bool modified) {
  if (path.empty()) return "Файл слов ещё не сохранён";
  return "Файл: " + path + (modified ? " (изменён)" : "");
}

std::string BlankSheetLine() {
  return "Напишите слова слева, по одному в строке";
}

std::string WholeListLine() {
  return "весь список";
}

std::string FindingPaneText(int line, const std::string& gapped, const std::string& remark) {
  std::string text = line > 0 ? "Строка " + std::to_string(line) : "Весь список";
  if (!gapped.empty()) text += ", ученик увидит «" + gapped + "»";
  return text + ": " + (remark.empty() ? "замечаний нет." : remark);
}

std::string ShutdownBlockText() {
  return "Слова в окне «Списки слов для тренажёра» не сохранены. "
         "Вернитесь в окно и сохраните их или откажитесь от них";
}

}  // namespace lists
