#include "lists/library/finding.h"

#include <algorithm>

#include "drill/list_rules.h"
#include "lists/library/text.h"

namespace lists {

bool IsWarning(Kind kind) {
  return kind == Kind::DuplicateWord || kind == Kind::GappedListLonger ||
         kind == Kind::GapShownOddly || kind == Kind::NotInDictionary;
}

int CountProblems(const std::vector<Finding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return !IsWarning(f.kind); }));
}

int CountWarnings(const std::vector<Finding>& findings) {
  return static_cast<int>(findings.size()) - CountProblems(findings);
}

std::string WithWarnings(std::string text, int warnings) {
  if (warnings > 0)
    text += ", " + CountOf(warnings, "предупреждение", "предупреждения", "предупреждений");
  return text;
}

std::string FormatFinding(const Finding& finding) {
  std::string line = finding.file;
  if (finding.line > 0) line += ", строка " + std::to_string(finding.line);
  line += ": ";
  if (IsWarning(finding.kind)) line += "предупреждение: ";
  return line + finding.text;
}

std::string CheckSummary(int pairs, int problems, int warnings) {
  std::string text = drill::PluralForm(pairs, "Проверена ", "Проверено ", "Проверено ") +
                     CountOf(pairs, "пара", "пары", "пар") + " слов: ";
  text += problems == 0 ? "ошибок нет" : CountOf(problems, "ошибка", "ошибки", "ошибок");
  return WithWarnings(std::move(text), warnings);
}

}  // namespace lists
