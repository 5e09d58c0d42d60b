/*
 * Words system and file failures in Russian, as a cause followed by what the user can do.
 * SystemErrorText is the shared table: FileErrorText and DrillNotStartedText build on it, and
 * codes it lacks fall through to UnknownSystemError, which keeps the number. DocumentNotOpenedText
 * has its own short table, because its codes follow another numbering. The functions only build
 * strings and keep no state.
 */
#include "lists/words/file_errors.h"

#include "drill/list_rules.h"

namespace lists {

// Codes that call for the same advice share one text. The texts start in lower case and have no
// final full stop, because callers set them after a colon and close the sentence themselves; a new
// entry must keep to that form.
std::string SystemErrorText(int code) {
  switch (code) {
    case kFileNotFound:
      return "файл не найден: проверьте, что он есть в этой папке и называется именно так";
    case kPathNotFound:
    case kBadNetPath:
    case kBadNetName:
      return "папка не найдена: возможно, её переименовали, удалили или отключили диск; "
             "выберите папку заново";
    case kDirectory:
      return "папки больше нет или это не папка: возможно, её переименовали, удалили или "
             "отключили диск; выберите папку заново";
    // One code covers several causes that cannot be told apart here, so the text lists them and
    // offers more than one way out.
    case kAccessDenied:
      return "доступ запрещён: нет прав на этот файл или папку, файл только для чтения, его "
             "держит открытым другая программа (антивирус, синхронизация с облаком) или под "
             "этим именем лежит папка; повторите чуть позже, выберите другую папку или попросите "
             "права у того, кто настраивает компьютер";
    case kSharingViolation:
      return "файл занят другой программой: закройте его там (например, в Блокноте) и повторите";
    case kLockViolation:
      return "часть файла заблокирована другой программой: закройте её и повторите";
    case kHandleDiskFull:
    case kDiskFull:
      return "на диске нет места: освободите место или выберите другую папку";
    case kWriteProtect:
      return "диск защищён от записи: снимите защиту (например, переключателем на флешке) или "
             "выберите другую папку";
    case kNotReady:
      return "диск не готов: вставьте диск или флешку и повторите";
    case kCrc:
    case kFileCorrupt:
    case kDiskCorrupt:
      return "данные на диске повреждены: скопируйте файлы в другую папку или на другой диск и "
             "повторите";
    case kWriteFault:
    case kReadFault:
    case kGenFailure:
      return "ошибка чтения или записи на диске: проверьте, что диск или флешка подключены, и "
             "повторите";
    case kFileExists:
    case kAlreadyExists:
      return "файл с таким именем уже есть: удалите или переименуйте его и повторите";
    case kInvalidName:
    case kBadPathName:
    case kCantResolveFileName:
      return "недопустимое имя файла или папки: уберите из него знаки \\ / : * ? \" < > | и "
             "повторите";
    case kFileNameTooLong:
      return "слишком длинный путь к файлу: выберите папку ближе к началу диска или с более "
             "коротким именем";
    case kBadExeFormat:
      return "файл повреждён или это не программа для этого компьютера: распакуйте "
             "программу из архива заново";
    case kNotEnoughMemory:
    case kOutOfMemory:
    case kNoSystemResources:
      return "не хватает памяти: закройте другие программы и повторите";
    case kTooManyOpenFiles:
      return "открыто слишком много файлов: закройте другие программы и повторите";
    case kNetNameDeleted:
      return "связь с сетевой папкой прервана: проверьте сеть и повторите";
    case kNotSameDevice:
      return "файл нельзя перенести на другой диск: выберите папку на том же диске";
    default:
      return UnknownSystemError(code);
  }
}

std::string UnknownSystemError(int number) {
  return "системная ошибка " + std::to_string(number) +
         ": повторите; если она не уходит, сообщите её номер тому, кто настраивает компьютер";
}

// Sorts the failure by what it concerns: the folder, a missing program file, or the program
// itself. A new code lands in the last group unless it is added to one of the others.
std::string DrillNotStartedText(int code, const std::string& drill, const std::string& folder) {
  const std::string reason = SystemErrorText(code);
  switch (code) {
    case kPathNotFound:
    case kDirectory:
    case kBadNetPath:
    case kBadNetName:
    case kNetNameDeleted:
    case kNotReady:
      // The drill is started in the folder of the lists: it is the folder
      // that has gone.
      return "Тренажёр не запущен в папке «" + folder + "»: " + reason + ".";
    // The table's text speaks of checking a name in the folder; a missing drill needs other
    // advice, so reason is not used here.
    case kFileNotFound:
      return "Тренажёр не запущен: нет файла «" + drill +
             "». Распакуйте Zhishi.exe из архива в ту же папку, где лежит zhishi-lists.exe.";
    default:
      return "Тренажёр «" + drill + "» не запущен: " + reason + ".";
  }
}

// Takes the code as ShellExecute returns it and does not pass it to SystemErrorText: 31 means no
// associated program here, but a general device failure among the system's error codes, which
// would send the user to check the disk.
std::string DocumentNotOpenedText(long code, const std::string& path) {
  // ShellExecute's own codes, by their fixed values.
  constexpr long kNoAssociation = 31, kAssociationIncomplete = 27;
  std::string why;
  switch (code) {
    case kNoAssociation:
    case kAssociationIncomplete:
      why = "в Windows нет программы, которая открывает такие документы";
      break;
    case kFileNotFound:
    case kPathNotFound:
      why = "файл не найден";
      break;
    case kAccessDenied:
      why = "доступ запрещён";
      break;
    case kNotEnoughMemory:
    // ShellExecute returns 0 when memory or resources run out, so 0 is a failure here, not
    // success.
    case 0:
      why = "не хватает памяти";
      break;
    default:
      why = "Windows не смогла открыть его (код " + std::to_string(code) + ")";
  }
  return "Документ «" + path + "» не открыт: " + why +
         ". Откройте его сами в Word, LibreOffice Writer или другом редакторе.";
}

std::string NotAFileText() {
  return "это не обычный файл (папка, устройство или канал), а списки читаются только из файлов";
}

std::string TooLargeText(std::size_t limit) {
  // Whole megabytes, rounded down: a limit of 16777216 bytes reads as 16, and one under 1048576
  // would read as 0.
  const std::string size = "файл больше " + std::to_string(limit / 1024 / 1024) + " МБ";
  // The remark about word lists fits only the default input limit; with any other limit the size
  // stands alone.
  if (limit != files::kMaxInputSize) return size;
  return size + ", это не список слов (в списке из " + std::to_string(drill::MaxWords) +
         " слов несколько килобайт)";
}

// Returns an empty string for None, so a caller should ask only after a failure.
std::string FileErrorText(const files::FileError& error) {
  switch (error.code) {
    case files::FileError::System:
      return SystemErrorText(static_cast<int>(error.system));
    case files::FileError::Unmapped:
      // Goes past the table, so a number that happens to equal a known system code cannot pick up
      // that code's text.
      return UnknownSystemError(static_cast<int>(error.system));
    case files::FileError::NotAFile:
      return NotAFileText();
    case files::FileError::TooLarge:
      return TooLargeText(error.limit);
    case files::FileError::None:
      break;
  }
  return "";
}

}  // namespace lists
