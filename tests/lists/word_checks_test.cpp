#include "lists/words/word_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/words/dictionary.h"

namespace {

using lists::Finding;
using lists::FindingKind;
using lists_testing::Cp;

// Words at the dictionary's ends and on both sides of a block boundary, and
// words just beside them that are not in it.
TEST(Dictionary, FindsFormsAndOnlyThem) {
  struct Case {
    const wchar_t* word;
    bool known;
  } cases[] = {
      {L"Абиджан", true},     {L"ящуру", true},   {L"Адриановичу", true}, {L"Азербайджан", true},
      {L"ищу", true},         {L"пишу", true},    {L"щёки", true},        {L"щеки", true},
      {L"ААА", false},        {L"Абиджа", false}, {L"ящуруу", false},     {L"яяя", false},
      {L"Азербайджа", false}, {L"жыраф", false},  {L"", false},           {L"жираф ", false},
      {L"Жираф", false},      {L"чаща", true},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::InDictionary(Cp(c.word)), c.known) << Cp(c.word);
}

struct ExpectedCheck {
  FindingKind kind;
  std::string text;  // the whole message
};

struct WordCase {
  const wchar_t* word;
  int gap;
  std::vector<ExpectedCheck> findings;
};

std::vector<ExpectedCheck> Check(const WordCase& c) {
  std::vector<Finding> found;
  lists::CheckWord(Cp(c.word), c.gap, "words.txt", 12, found);
  std::vector<ExpectedCheck> result;
  for (const Finding& f : found) {
    EXPECT_EQ(f.file, "words.txt");
    EXPECT_EQ(f.line, 12);
    result.push_back({f.kind, f.text});
  }
  return result;
}

bool operator==(const ExpectedCheck& a, const ExpectedCheck& b) {
  return a.kind == b.kind && a.text == b.text;
}

void PrintTo(const ExpectedCheck& e, std::ostream* os) {
  *os << static_cast<int>(e.kind) << " " << e.text;
}

const char* const kTypo =
    " нет в словаре: проверьте, нет ли в нём опечатки (имя или редкое слово можно оставить)";

TEST(CheckWord, NamesOtherWordsInTheGapUnknownWordsAndWordsTooWide) {
  const WordCase cases[] = {
      {L"встреча",
       6,
       {{FindingKind::AmbiguousGap,
         "«встреч...» — подходят и «встречи», «встречу», «встрече»; тренажёр примет только "
         "букву «а»"}}},
      {L"щипать",
       1,
       {{FindingKind::AmbiguousGap,
         "«щ...пать» — подходит и «щупать»; тренажёр примет только букву «и»"}}},
      {L"жираф", 1, {}},
      // The drill compares byte for byte: a capital in the gap is answered
      // with a capital; a capital elsewhere asks nothing of the pupil.
      {L"Жираф", 1, {}},  // a sentence's first word
      {L"ЧАЩА",
       1,
       {{FindingKind::CapitalInGap,
         "«Ч...ЩА»: в пропуск нужно вписать заглавную букву «А» — строчную «а» тренажёр "
         "засчитает как ошибку"}}},
      {L"ЖЁЛТЫЙ",
       1,
       {{FindingKind::CapitalInGap,
         "«Ж...ЛТЫЙ»: в пропуск нужно вписать заглавную букву «Ё» — строчную «ё» тренажёр "
         "засчитает как ошибку"}}},
      {L"ЖИРАФ и жук",
       1,
       {{FindingKind::CapitalInGap,
         "«Ж...РАФ и жук»: в пропуск нужно "
         "вписать заглавную букву «И» — строчную "
         "«и» тренажёр засчитает как ошибку"}}},
      {L"ЖИРАФ и жук", 9, {}},
      // Two words typed on one line, and a sentence's full stop, reach the
      // pupil's screen.
      {L"шило, жук",
       1,
       {{FindingKind::CommaInLine,
         "«ш...ло, жук»: в строке запятая — тренажёр покажет всю строку как одно слово; каждое "
         "слово пишите на отдельной строке"}}},
      {L"ужин.",
       2,
       {{FindingKind::FullStopAfterWord,
         "«уж...н.»: после слова стоит точка, и ученик увидит её на экране; уберите её"}}},
      {L"хочу.",
       3,
       {{FindingKind::FullStopAfterWord,
         "«хоч....»: после пропуска стоит точка, и на экране пропуск выглядит как «....»; "
         "уберите её"}}},
      {L"Чаща",
       3,
       {{FindingKind::AmbiguousGap,
         "«Чащ...» — подходят и «Чащи», «Чащу», «Чаще»; тренажёр примет только букву «а»"}}},
      {L"Жуков", 1, {}},  // a name
      {L"жуков", 1, {}},  // жук's plural
      {L"чебоксары", 1, {{FindingKind::NotInDictionary, std::string("слова «чебоксары»") + kTypo}}},
      // ё and е are one letter to the dictionary, and in the gap.
      {L"жёлтый", 1, {}},
      {L"желтый", 1, {}},
      {L"щёлкать", 1, {}},
      // A letter that makes no word where another makes one: a slip, which
      // the drill would teach.
      {L"жыраф",
       1,
       {{FindingKind::MistypedGap,
         "«ж...раф»: слова «жыраф» нет в словаре, а «жираф» есть — вероятно, имелось в виду "
         "«жираф»; исправьте букву в пропуске"}}},
      {L"Встречо",
       6,
       {{FindingKind::MistypedGap,
         "«Встреч...»: слова «Встречо» нет в словаре, а «Встречи», «Встреча», «Встречу», "
         "«Встрече» есть — вероятно, имелось в виду одно из них; исправьте букву в пропуске"}}},
      // The rule broken before the gap would show the learner a misspelt word.
      {L"чяща",
       3,
       {{FindingKind::RuleBroken,
         "«чяща»: после «ч» пишется «а», а не «я» — вероятно, имелось в виду «чаща»; исправьте "
         "слово"}}},
      {L"брошюра", 1, {}},  // an exception
      // The dictionary judges the word that holds the gap.
      {L"густая чаща", 8, {}},
      {L"чаща 2", 1, {}},
      {L"сыр и чаша",
       9,
       {{FindingKind::AmbiguousGap,
         "«сыр и чаш...» — подходят и «чаши», «чашу», «чаше»; тренажёр примет только букву «а»"}}},
      // A gap not after ж ш ч щ in a word with none of them before a vowel:
      // the dictionary has nothing to say of it.
      {L"корова", 1, {}},
      {L"жизнь", 1, {}},
      // Widths at the edge of the box at the design size: 733; 737, too close
      // to it for other densities, where advances round otherwise; 738.
      {L"радиожурналах", 6, {}},
      {L"агитировавшая",
       11,
       {{FindingKind::TooWide,
         "«агитировавш...я» не помещается в окне тренажёра: шириной 737 точек при ширине поля 737 "
         "оно помещается впритык, а на экране с другим масштабом нет; края слова не будут видны — "
         "возьмите слово покороче"}}},
      {L"адресовавшими",
       10,
       {{FindingKind::TooWide,
         "«адресовавш...ми» не помещается в окне тренажёра: слово шириной 738 точек при ширине "
         "поля 737; края слова не будут видны — возьмите слово покороче"}}},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(Check(c), c.findings) << Cp(c.word);
  }
}

// Bold Times New Roman at 100 pixels, as Windows lays it out; the same
// widths are measured under Wine by the Windows test of the word box.
TEST(WordBoxTextWidth, AddsRoundedAdvancesAndSkipsPrefixMarks) {
  EXPECT_EQ(lists::WordBoxTextWidth("", 100), 0);
  EXPECT_EQ(lists::WordBoxTextWidth("...", 100), 75);  // 512/2048 of 100 is 25
  EXPECT_EQ(lists::WordBoxTextWidth(Cp(L"ж...раф"), 100),
            lists::WordBoxTextWidth(Cp(L"ж"), 100) + 75 + lists::WordBoxTextWidth(Cp(L"раф"), 100));
  EXPECT_EQ(lists::WordBoxTextWidth("a&b", 100), lists::WordBoxTextWidth("ab", 100));
  // a 1024, & 1706, b 1139 font units: 50, 83 and 56 pixels.
  EXPECT_EQ(lists::WordBoxTextWidth("a&&b", 100), 50 + 83 + 56);
}

}  // namespace
