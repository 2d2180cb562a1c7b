// The parsers of the compound fields that the checks and the statements share, and
// the named parameters where their readings differ.

#include <gtest/gtest.h>

#include "form/department_entry.h"
#include "form/department_list.h"
#include "form/ics_entry.h"
#include "form/plan_years.h"
#include "form/revised_standards.h"
#include "form/tc_sc_number.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// Encodes each line separately, so the text has the same line breaks as the table. The parsers
// compare code page 936 bytes and would not find a label left in UTF-8.
TemplateText TextOf(const Lines& utf8_lines) {
  Lines lines;
  for (const auto& line : utf8_lines) lines.push_back(Gbk(line));
  return TemplateText(lines);
}

// An entry is split at its semicolons, and a slot holding only dots and blanks is untouched. In
// "01.040.01;   .   .  ; 03.120.10" the untouched second slot makes the third count as empty
// although it holds a code. Codes are not validated here: "x" comes back as it is, and blanks
// inside a partly filled code come back as question marks.
TEST(IcsEntryParser, SlotsMarkEverySlotAfterAnUntouchedOneEmpty) {
  const struct {
    const char* entry;
    Lines codes;  // each slot's code, "-" for an empty slot
  } cases[] = {
      {"01.040.01; 03.120.10;   .   .  ", {"01.040.01", "03.120.10", "-"}},
      {"  .   .  ; 03.120.10", {"-", "03.120.10"}},  // an untouched first slot empties only itself
      {"01.040.01;   .   .  ; 03.120.10", {"01.040.01", "-", "-"}},
      {"01.040.  ;x", {"01.040.??", "x"}},
      {"13.020.01", {"13.020.01"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const IcsEntry entry{c.entry};
    Lines codes;
    for (const IcsSlot& slot : entry.Slots()) codes.push_back(slot.IsEmpty() ? "-" : slot.Code());
    EXPECT_EQ(codes, c.codes) << c.entry;
  }
  // Only a last level made of question marks is dropped; a question mark in the middle level
  // leaves the code whole.
  EXPECT_EQ(WithoutEmptyLastLevel("13.020.??"), "13.020");
  EXPECT_EQ(WithoutEmptyLastLevel("13.0?0.01"), "13.0?0.01");
}

TEST(IcsEntryParser, OnlyTheChecksTakeTheUntouchedFormForEmptyMarks) {
  const Lines lines = {"强制性国家标准项目建议书", "ICS分类号", "  .   .  ;   .   .  ;   .   .  ", "*技术委员会"};
  TemplateText text = TextOf(lines);
  // The marks go into the returned entry and not into the text: the second read of the same text
  // still gives the blanks as written. Three untouched slots give three marked ones, and the two
  // of the guidance form give two.
  EXPECT_EQ(ReadIcsEntry(text, UntouchedEntry::kMarkedEmpty).text, "??.???.??;??.???.??;??.???.??");
  EXPECT_EQ(ReadIcsEntry(text, UntouchedEntry::kAsWritten).text, "  .   .  ;   .   .  ;   .   .  ");
  TemplateText guidance = TextOf({"指导性技术文件项目建议书", "ICS分类号", "  .   .  ;  .   .  ", "*技术委"});
  EXPECT_EQ(ReadIcsEntry(guidance, UntouchedEntry::kMarkedEmpty).text, "??.???.??;??.???.??");
}

// The two flags are independent of the numbers. "TC 28 SC 3" has an SC but no slash to end the TC
// part, so tc stays empty while sc is "3". "TC 2/8" has a slash but no SC, so everything after
// "TC" is the number, slash included.
TEST(TcScNumberParser, TableOfEntries) {
  const struct {
    const char* entry;
    bool has_sc, has_slash;
    const char* tc;
    const char* sc;
  } cases[] = {
      {"TC 28/SC 3", true, true, "28", "3"}, {"TC28", false, false, "28", ""}, {"TC 28 SC 3", true, false, "", "3"},
      {"TC/SC3", true, true, "", "3"},       {"T/SC 3", true, true, "", "3"},  {"TC 2/8", false, true, "2/8", ""},
  };
  for (const auto& c : cases) {
    const TcScNumber number = ParseTcScNumber(c.entry);
    EXPECT_EQ(number.has_sc, c.has_sc) << c.entry;
    EXPECT_EQ(number.has_slash, c.has_slash) << c.entry;
    EXPECT_EQ(number.tc, c.tc) << c.entry;
    EXPECT_EQ(number.sc, c.sc) << c.entry;
  }
}

TEST(RevisedStandardParser, ItemsAndTheirParts) {
  // An empty item between two commas is kept, so later items hold their positions, but a comma at
  // the very end adds no item.
  EXPECT_EQ(RevisedStandardItems("GB 1-2000,,GB/T 2-2001,"),
            (std::vector<std::string_view>{"GB 1-2000", "", "GB/T 2-2001"}));
  // A prefix is recognised only from the first byte: the leading blank in " GB 1-2000" leaves the
  // prefix empty and "GB" in the number. "QB" is not a known prefix and stays in the number too.
  // Number() comes back trimmed, but AfterDash() keeps its blanks, as " 2001" shows.
  const struct {
    const char* item;
    const char* prefix;
    const char* number;
    const char* after_dash;
  } cases[] = {
      {"GB/T1234-2000", "GB/T", "1234", "2000"},
      {"GB/Z 9 - 2001", "GB/Z", "9", " 2001"},
      {"GB 567", "GB", "567", ""},
      {"GB-2000", "GB", "", "2000"},
      {" GB 1-2000", "", " GB 1", "2000"},
      {"QB 1-2000", "", "QB 1", "2000"},
  };
  for (const auto& c : cases) {
    const RevisedStandard standard = ParseRevisedStandard(c.item);
    EXPECT_EQ(standard.prefix, c.prefix) << c.item;
    EXPECT_EQ(standard.Number(), Trim(c.number)) << c.item;
    EXPECT_EQ(standard.AfterDash(), c.after_dash) << c.item;
  }
}

// The checks look at no more than the first three bytes, so "10234abc" and even the two-byte "10"
// count as codes. The sample statement wants exactly three bytes that form a number and refuses
// "604", which leaves "102" as the one entry here that is a code for both.
TEST(DepartmentEntryParser, CodeFormsOfTheChecksAndTheSampleStatement) {
  const struct {
    const char* text;
    bool plan_code, sample_code;
  } cases[] = {
      {"102", true, true},   {"604", true, false}, {"10234abc", true, false},
      {"1020", true, false}, {"10", true, false},  {"中国钢铁工业协会", false, false},
  };
  for (const auto& c : cases) {
    const DepartmentEntry entry{Gbk(c.text)};
    EXPECT_EQ(entry.IsCode(DepartmentCodeForm::kNumberInFirstThreeBytes), c.plan_code) << c.text;
    EXPECT_EQ(entry.IsCode(DepartmentCodeForm::kThreeByteNumberBut604), c.sample_code) << c.text;
  }
  TemplateText text = TextOf({"h", "*主管部门", " 中国", "钢铁工业协会 ", "*计划起始年"});
  // The name broken over two lines is joined without a separator, and the blanks at its outer ends
  // are dropped.
  EXPECT_EQ(ReadDepartmentEntry(text).text, Gbk("中国钢铁工业协会"));
}

// A match is returned as a pointer into the caller's vector, so it holds only while that vector
// stays alive and unchanged. Names are compared as full strings after the optional widening:
// full-width ABC finds the first department only when its listed "ABC" is widened as well.
TEST(DepartmentListLookup, OnlyTheChecksWidenTheFirstListedName) {
  const std::vector<Department> departments = {{"101", "ABC"}, {"102", Gbk("ＸＹ")}, {"103", "XY"}};
  const std::string widened_abc = Gbk("ＡＢＣ");
  EXPECT_EQ(FindDepartmentByName(departments, widened_abc, ListedNames::kFirstWidened), &departments[0]);
  EXPECT_EQ(FindDepartmentByName(departments, widened_abc, ListedNames::kAsListed), nullptr);
  EXPECT_EQ(FindDepartmentByName(departments, Gbk("ＸＹ"), ListedNames::kFirstWidened), &departments[1]);
  EXPECT_EQ(FindDepartmentByName(departments, "XY", ListedNames::kAsListed), &departments[2]);
  EXPECT_EQ(FindDepartmentByCode(departments, "103"), &departments[2]);
  // "10" is the start of all three listed codes, yet a code has to match as a whole.
  EXPECT_EQ(FindDepartmentByCode(departments, "10"), nullptr);
}

TEST(PlanYearParser, UnfilledEntriesAreKeptForTheChecksAndEmptyForTheStatements) {
  EXPECT_EQ(YearEntryOf(" ??? ", UnfilledYear::kAsWritten).text, "???");
  EXPECT_TRUE(YearEntryOf(" ??? ", UnfilledYear::kAsWritten).IsPeriod());
  EXPECT_EQ(YearEntryOf(" ??? ", UnfilledYear::kEmpty).text, "");
  const YearEntry year = YearEntryOf(Gbk(" 2008年 "), UnfilledYear::kEmpty);
  EXPECT_TRUE(year.IsYear());
  EXPECT_EQ(year.Year(), "2008");
  EXPECT_TRUE(YearEntryOf(Gbk("3年"), UnfilledYear::kEmpty).IsPeriod());
  TemplateText text = TextOf({"h", "*计划起始年", "2006年", "*完成年限", "3年"});
  EXPECT_EQ(ReadStartYearEntry(text, UnfilledYear::kEmpty).text, Gbk("2006年"));
  // The period stands on the last line of the text and must still be read, unlike free text, which
  // leaves that line out.
  EXPECT_EQ(ReadCompletionEntry(text, UnfilledYear::kEmpty).text, Gbk("3年"));
}

}  // namespace
}  // namespace tessaly
