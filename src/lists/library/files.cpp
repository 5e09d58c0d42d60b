#include "lists/library/files.h"

#include "drill/list_rules.h"

namespace lists::files {

std::string NotAFile() {
  return "это не обычный файл (папка, устройство или канал), а списки читаются только из файлов";
}

std::string TooLarge() {
  return "файл больше " + std::to_string(kMaxInputSize / 1024 / 1024) +
         " МБ, это не список слов (в списке из " + std::to_string(drill::MaxWords) +
         " слов несколько килобайт)";
}

}  // namespace lists::files
