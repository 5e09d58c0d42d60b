#include "lists/program/command.h"

#include "lists/words/cards.h"
#include "lists/words/check_lists.h"
#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "drill/list_rules.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"

#include <random>

namespace lists::program {

namespace {

constexpr const char* kHelp =
    "zhishi-lists — списки слов для тренажёра «Жи-ши».\n"
    "\n"
    "Тренажёр берёт слова из двух файлов в своей папке: in1.txt — слова с пропуском\n"
    "(«маш...на»), in2.txt — те же слова без ошибок, строка в строку, в кодировке\n"
    "Windows-1251.\n"
    "\n"
    "zhishi-lists make СПИСОК [ПАПКА] [--force] [--strict]\n"
    "    Делает in1.txt и in2.txt из СПИСКА — обычного текстового файла (до 1 МБ),\n"
    "    где в каждой строке одно слово, написанное правильно. Кодировка списка —\n"
    "    любая из тех, что предлагает Блокнот: UTF-8 (с меткой BOM или без неё),\n"
    "    ANSI (Windows-1251), «Юникод» (UTF-16). Пустые строки и строки, которые\n"
    "    начинаются с #, пропускаются. Пропуск ставится на место первой буквы и, а\n"
    "    или у после ж, ш, ч или щ (заглавные тоже); другую букву отметьте\n"
    "    квадратными скобками: маш[и]на. В списке должно быть от 10 до 200 слов.\n"
    "    Файлы пишутся в ПАПКУ (без неё — в текущую); уже существующие in1.txt и\n"
    "    in2.txt заменяются, только если добавить --force. При любой ошибке не\n"
    "    пишется ни один файл; предупреждения не мешают.\n"
    "\n"
    "zhishi-lists check [ПАПКА] [--strict]\n"
    "    Читает in1.txt и in2.txt из ПАПКИ (без неё — из текущей) так же, как\n"
    "    тренажёр, и называет каждую ошибку с файлом и номером строки. Файлы в\n"
    "    UTF-8 или UTF-16 тренажёр не поймёт: сделайте их заново командой make.\n"
    "\n"
    "--strict\n"
    "    Предупреждения считаются ошибками: make не пишет файлы, check выходит\n"
    "    с кодом 1.\n"
    "zhishi-lists cards СПИСОК [ФАЙЛ] [--variants N] [--title ТЕКСТ] [--force]\n"
    "    Делает из СПИСКА карточки для печати «Вставь пропущенную букву»: документ\n"
    "    RTF (лист A4), который открывают Word, LibreOffice Writer и другие\n"
    "    редакторы. На карточке — заголовок, строка для фамилии, имени и\n"
    "    класса и пронумерованные слова с пропуском, в который ученик вписывает\n"
    "    букву; на последнем листе — ответы для учителя (вставленная буква\n"
    "    выделена жирным). --variants N делает N вариантов (от 1 до 4) на\n"
    "    отдельных листах: в первом слова идут по порядку списка, в остальных\n"
    "    перемешаны, чтобы у соседей по парте были разные карточки. --title\n"
    "    заменяет заголовок «Вставь пропущенную букву». Слова с ошибками в\n"
    "    карточки не входят, программа называет их; предупреждения не мешают.\n"
    "    Без ФАЙЛА документ ложится рядом со СПИСКОМ под тем же именем с\n"
    "    расширением .rtf (слова.txt — слова.rtf); уже существующий файл\n"
    "    заменяется, только если добавить --force.\n"
    "\n"
    "Что проверяется (ошибка мешает сделать или принять списки, предупреждение —\n"
    "нет):\n"
    "    у слова есть пропуск, и в него вписывается ровно одна буква, а в остальном\n"
    "    строки in1.txt и in2.txt совпадают, даже в пробелах;\n"
    "    подходит ли в пропуск другая гласная, дающая настоящее слово\n"
    "    («встреч...» — и «встречи», и «встречу»): предупреждение. Тренажёр\n"
    "    примет только букву верного слова; ученик, написавший другое настоящее\n"
    "    слово, получит ошибку. Слово можно оставить, если на уроке ясно, какое\n"
    "    слово имеется в виду; иначе отметьте скобками другую букву или возьмите\n"
    "    другое слово;\n"
    "    слово есть во встроенном словаре: иначе предупреждение — проверьте,\n"
    "    нет ли опечатки; но если с другой гласной в пропуске получается слово\n"
    "    из словаря («жыраф» — «жираф»), это ошибка: скорее всего, опечатка;\n"
    "    правило не нарушено (шыло, чяща, щюка), если слово по правилу есть в\n"
    "    словаре: иначе ошибка — исправьте слово;\n"
    "    слово помещается в окне тренажёра: иначе ошибка;\n"
    "    среди русских букв нет латинских («чaща» с английской a): ошибка;\n"
    "    все знаки есть в кодировке Windows-1251, без управляющих знаков;\n"
    "    в пропуске строчная буква: иначе предупреждение — заглавную («Ч...ЩА»\n"
    "    из «ЧАЩА») ученик должен вписать заглавной;\n"
    "    в строке одно слово, без запятой и без точки после него\n"
    "    (предупреждение);\n"
    "    слово не повторяется (предупреждение).\n"
    "    Подробнее о каждом сообщении — в файле readme-ru.txt.\n"
    "\n"
    "Пример:\n"
    "    zhishi-lists make слова.txt\n"
    "    zhishi-lists check\n"
    "    zhishi-lists cards слова.txt --variants 2\n"
    "\n"
    "Код выхода: 0 — ошибок нет (предупреждения не в счёт; для cards — документ\n"
    "записан), 1 — найдены ошибки (с --strict — и предупреждения; для cards —\n"
    "документ не записан), 2 — неверная команда.\n";

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h" || arg == "/?" || arg == "help";
}

int Usage(CommandOutput& output, const std::string& problem) {
  output.err += "zhishi-lists: ошибка: " + problem + "\nСправка: zhishi-lists --help\n";
  return kUsageError;
}

// A long file of junk would give a finding on every line; the first ones
// tell the teacher enough.
constexpr std::size_t kMaxShown = 100;

void Print(CommandOutput& output, const std::vector<Finding>& findings) {
  output.out += FindingLines(findings, kMaxShown, ": исправьте первые и запустите программу снова");
}

struct Options {
  bool force = false;
  bool strict = false;
};

int Make(const std::string& source, const std::string& dir, Options options,
         CommandOutput& output) {
  MadeLists made;
  std::string bytes;
  files::FileError error;
  if (files::ReadInput(source, bytes, error)) {
    made = MakeLists(bytes, source);
  } else {
    made.findings.push_back({source, 0, FindingKind::CannotOpen, say::CannotRead(error)});
  }
  Print(output, made.findings);
  const int problems = CountProblems(made.findings);
  const int warnings = CountWarnings(made.findings);
  if (problems > 0) {
    output.out += "Файлы не записаны: " + CountOf(problems, "ошибка", "ошибки", "ошибок") + "\n";
    return kProblems;
  }
  if (options.strict && warnings > 0) {
    output.out += "Файлы не записаны: " +
                  CountOf(warnings, "предупреждение", "предупреждения", "предупреждений") +
                  ", а с ключом --strict они считаются ошибками\n";
    return kProblems;
  }
  std::vector<Finding> notWritten = OverInput(
      source, {paths::Join(dir, drill::GappedListName), paths::Join(dir, drill::CorrectListName)},
      true);
  if (notWritten.empty()) notWritten = WriteListPair(dir, made, options.force);
  Print(output, notWritten);
  if (!notWritten.empty()) {
    output.out += "Файлы не записаны\n";
    return kProblems;
  }
  output.out += WithWarnings("Записаны " + paths::Join(dir, drill::GappedListName) + " и " +
                                 paths::Join(dir, drill::CorrectListName) + ": " +
                                 CountOf(made.wordCount, "слово", "слова", "слов"),
                             warnings) +
                "\n";
  return kSound;
}

struct CardsArgs {
  std::string words, file;
  CardOptions options;
  bool force = false;
};

int Cards(const CardsArgs& args, CommandOutput& output) {
  std::string bytes;
  files::FileError error;
  if (!files::ReadInput(args.words, bytes, error)) {
    Print(output, {{args.words, 0, FindingKind::CannotOpen, say::CannotRead(error)}});
    output.out += "Карточки не записаны\n";
    return kProblems;
  }
  const MadeLists made = MakeLists(bytes, args.words);
  const CardWords cards = ChooseCardWords(made);
  Print(output, cards.findings);
  if (cards.words.empty()) {
    output.out += made.wordCount == 0
                      ? "Карточки не записаны: в списке нет ни одного слова\n"
                      : "Карточки не записаны: в списке нет ни одного слова без ошибок\n";
    return kProblems;
  }
  std::vector<Finding> notWritten = OverInput(args.words, {args.file}, false);
  if (notWritten.empty())
    notWritten = WriteCardsFile(args.file, CardsDocument(cards.words, args.options), args.force);
  Print(output, notWritten);
  if (!notWritten.empty()) {
    output.out += "Карточки не записаны\n";
    return kProblems;
  }
  output.out += WithWarnings("Записаны карточки " + args.file + ": " +
                                 CardsSummary(cards, args.options.variants),
                             CountWarnings(cards.findings)) +
                "\n";
  return kSound;
}

// "cards СПИСОК [ФАЙЛ] [--variants N] [--title ТЕКСТ] [--force]".
int CardsCommand(const std::vector<std::string>& args, CommandOutput& output) {
  CardsArgs cards;
  std::vector<std::string> names;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--force") {
      cards.force = true;
    } else if (arg == "--variants" || arg == "--title") {
      if (i + 1 == args.size()) return Usage(output, "после " + arg + " не указано значение");
      const std::string& value = args[++i];
      if (arg == "--title") {
        cards.options.title = value;
        continue;
      }
      const bool digit = value.size() == 1 && value[0] >= '1' && value[0] <= '0' + kMaxVariants;
      if (!digit) {
        return Usage(output, "число вариантов «" + value + "»: нужно число от 1 до " +
                                 std::to_string(kMaxVariants));
      }
      cards.options.variants = value[0] - '0';
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage(output, "неизвестный ключ «" + arg + "» для команды cards");
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty()) return Usage(output, "не указан файл со списком слов");
  if (names.size() > 2) return Usage(output, "лишний аргумент «" + names.back() + "»");
  cards.words = names[0];
  cards.file = names.size() > 1 ? names[1] : DefaultCardsPath(names[0]);
  cards.options.seed = std::random_device{}();
  return Cards(cards, output);
}

int Check(const std::string& dir, Options options, CommandOutput& output) {
  const CheckResult result = CheckListPair(dir);
  Print(output, result.findings);
  const int problems = CountProblems(result.findings);
  const int warnings = CountWarnings(result.findings);
  output.out += CheckSummary(result.pairCount, problems, warnings) + "\n";
  if (options.strict && warnings > 0)
    output.out += "С ключом --strict предупреждения считаются ошибками\n";
  return problems > 0 || (options.strict && warnings > 0) ? kProblems : kSound;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, CommandOutput& output) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--title")
      ++i;  // a title may be any text, "help" too
    else if (IsHelp(args[i])) {
      output.out += kHelp;
      return kSound;
    }
  }
  if (args.empty()) return Usage(output, "не указана команда: make, check или cards");
  const std::string& command = args[0];
  if (command == "cards") return CardsCommand(args, output);
  if (command != "make" && command != "check")
    return Usage(output, "неизвестная команда «" + command + "»: есть make, check и cards");

  Options options;
  std::vector<std::string> names;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--force" && command == "make") {
      options.force = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage(output, "неизвестный ключ «" + arg + "» для команды " + command);
    } else {
      names.push_back(arg);
    }
  }
  const std::size_t fixed = command == "make" ? 1 : 0;
  if (names.size() < fixed) return Usage(output, "не указан файл со списком слов");
  if (names.size() > fixed + 1) return Usage(output, "лишний аргумент «" + names.back() + "»");
  const std::string dir = names.size() > fixed ? names.back() : "";
  if (!dir.empty() && !files::IsDirectory(dir)) return Usage(output, "нет папки «" + dir + "»");
  return command == "make" ? Make(names[0], dir, options, output) : Check(dir, options, output);
}

}  // namespace lists::program
