/*
 * Tests the helpers that supply single values to the statements: quoting, the check for a complete
 * conversion, department code, committee, TC/SC numbers, technical unit and end year. Most tests
 * build a small TemplateText of labels and entries, or pass an entry directly, and compare the
 * value returned. Plan and sample differ in several rules, so many tables name the variant beside
 * the input. Refusals are checked as returned values, and only the department test also follows
 * one to the text shown to the user.
 */
#include <gtest/gtest.h>

#include "form/template_text.h"
#include "statements/committee.h"
#include "statements/conversion_check.h"
#include "statements/department_code.h"
#include "statements/end_year.h"
#include "statements/statement_text.h"
#include "statements/technical_unit.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::RecordingUi;
using test::TempDir;

// Labels are matched in GBK, so the UTF-8 literals of the tests are converted line by line first.
TemplateText TextOf(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  lines.reserve(utf8_lines.size());
  for (const auto& line : utf8_lines) lines.push_back(Gbk(line));
  return TemplateText(lines);
}

// By default a value closes with a quote and a comma; kLastValueClosing ends the list with a
// bracket instead. An empty value is still written, as '', so that the columns keep their places.
TEST(AppendValue, QuotesTheTrimmedValueAndCloses) {
  std::string statement = "x(";
  AppendValue(statement, "  a b \t");
  AppendValue(statement, "");
  AppendValue(statement, "last", kLastValueClosing);
  EXPECT_EQ(statement, "x('a b','','last')");
}

TEST(AppendMarkedValue, PutsTheMarkInsideTheQuotes) {
  std::string statement;
  AppendMarkedValue(statement, kNameMark, " name ");
  // An empty value keeps both marks, giving '&&&&'.
  AppendMarkedValue(statement, kDepartmentMark, "");
  EXPECT_EQ(statement, "'**name**','&&&&',");
}

// Quotes are taken in pairs from the left: in x''' the first two stay as a pair and the third is
// doubled, which makes four. Running the function on text whose quotes are already doubled
// therefore changes nothing.
TEST(LiteralText, KeepsDoubledQuotesAndPairsALoneOne) {
  const struct {
    // std::string rather than a C string, because one value contains a zero byte and needs its
    // length of 7 given. Its literal is split after \x1a, since the following c would otherwise be
    // read as another hex digit.
    std::string value, literal;
  } cases[] = {
      {"O''Brien", "O''Brien"},  // as normalisation leaves a quote
      {"a''''b", "a''''b"},
      {"it's", "it''s"},  // a cut through a pair, or a text never normalised
      {"x'''", "x''''"},
      {"'", "''"},
      {std::string("a\0b\x1a"
                   "c\td",
                   7),
       "a b c\td"},                              // control bytes cannot end the line
      {"ab\xD6", "ab?"},                         // a lone lead byte cannot take the closing quote
      {"\xD6'x", "?''x"},                        // nor a quote inside the value
      {"\xD6\xD0\x81\x40", "\xD6\xD0\x81\x40"},  // whole characters stay
  };
  for (const auto& c : cases) EXPECT_EQ(LiteralText(c.value), c.literal) << c.value;
}

TEST(ConversionComplete, ClosingNoteMustStandAfterTheLimit) {
  const struct {
    std::size_t limit, note_line, line_count;
    bool usable;
  } cases[] = {
      {50, 50, 60, false}, {50, 51, 60, true}, {30, 30, 40, false},
      {30, 31, 40, true},  {50, 0, 50, false},  // no note: the line count decides
      {50, 0, 51, true},   {30, 0, 30, false}, {30, 0, 31, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines(c.line_count, "x");
    // note_line counts from 1, and 0 stands for a text without the note.
    if (c.note_line != 0) lines[c.note_line - 1] = Gbk("[注1]说明");
    EXPECT_EQ(ConversionComplete(TemplateText(lines), c.limit), c.usable)
        << "limit " << c.limit << " note " << c.note_line << " lines " << c.line_count;
  }
}

class DepartmentCodeTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path list = dir.Write("branch.txt", test::JoinCrLf({
                                                           Gbk("101 国家发展和改革委员会"),
                                                           Gbk("604 604"),
                                                           Gbk("1020 1020"),
                                                           Gbk("777 中国ＡＢＣ协会"),  // ASCII held in full-width form
                                                           Gbk("778 中国XYZ学会"),
                                                       }));
  using Code = std::variant<std::string, MissingDepartmentList>;

  Code CodeOf(const char* text, Variant variant) {
    // The list path is read at each call, so a test can point it elsewhere between calls.
    return LookupDepartmentCode(DepartmentEntry{Gbk(text)}, variant, list);
  }
};

TEST_F(DepartmentCodeTest, CodeGivenDirectlyOrLookedUpByName) {
  const struct {
    const char* text;
    Variant variant;
    const char* code;
  } cases[] = {
      {"102", Variant::kPlan, "102"},  // a code, written unchanged even when unlisted
      {"102", Variant::kSample, "102"},
      {"10234abc", Variant::kPlan, "10234abc"},  // plan: the first three bytes decide
      {"604", Variant::kPlan, "604"},
      {"604", Variant::kSample, "604"},    // sample: 604 only through the list
      {"1020", Variant::kSample, "1020"},  // four bytes: looked up by name
      {"10", Variant::kSample, ""},        // no line has that name
      {"国家发展和改革委员会", Variant::kPlan, "101"},
      {"国家发展和改革委员会", Variant::kSample, "101"},
      {"中国ABC协会", Variant::kPlan, "777"},  // plan compares the full-width form
      {"中国ABC协会", Variant::kSample, ""},
      {"中国XYZ学会", Variant::kSample, "778"},
      {"中国XYZ学会", Variant::kPlan, ""},
      {"不存在的部门", Variant::kPlan, ""},
  };
  // For a sample, 1020 has four bytes and is looked up as a name, while the plan accepts 10234abc
  // because it begins with three digits. The plan widens ABC to full-width letters before
  // comparing, so it finds 777 but not 778; the sample compares the text as it stands and finds
  // the reverse.
  for (const auto& c : cases) {
    // Comparing whole variants keeps an unknown name, which gives an empty string, apart from a
    // missing list.
    EXPECT_EQ(CodeOf(c.text, c.variant), Code(Gbk(c.code)))
        << c.text << (c.variant == Variant::kPlan ? " plan" : " sample");
  }
}

TEST_F(DepartmentCodeTest, MissingListReportsItUnlessACodeIsGiven) {
  // The folder was never created, so opening the list must fail.
  list = dir.Path() / "gone" / "branch.txt";
  EXPECT_EQ(CodeOf("102", Variant::kPlan), Code("102"));  // the list is not needed
  const Code missing = CodeOf("604", Variant::kSample);
  // The result carries the path that was tried, which the note then shows.
  EXPECT_EQ(missing, Code(MissingDepartmentList{list}));
  RecordingUi ui = test::ShownNotes({std::get<MissingDepartmentList>(missing)});
  const std::string path = list.string();  // ASCII folder: its bytes are its text
  EXPECT_EQ(ui.information, std::vector<std::string>{Gbk(" :  文件不存在:") + path + ";"});
  EXPECT_EQ(ui.run_status, Gbk("文件不存在::") + path + "...");
}

TEST(CommitteeName, EndsOnlyAtTheLineThatIsExactlyQuanGuo) {
  TemplateText text = TextOf({"h", "*技术委员会", "全国TC/SC号", "钢标委", "全国", "TC 28"});
  // The label line containing 全国 is kept as part of the name because it is not exactly 全国. Lines
  // are joined without a separator, and TC 28 after the end line is left out.
  EXPECT_EQ(ReadCommitteeName(text), Gbk("全国TC/SC号钢标委"));
  EXPECT_TRUE(IsCommitteeNameFilled(Gbk(" 钢标委 ")));
  EXPECT_FALSE(IsCommitteeNameFilled("  "));
  // A run of question marks makes the name unfilled even with other text before it.
  EXPECT_FALSE(IsCommitteeNameFilled("a???"));
}

TEST(SplitTcSc, TableOfFields) {
  const struct {
    const char* field;
    Variant variant;
    const char* tc;
    const char* sc;
  } cases[] = {
      {"TC 28/SC 3", Variant::kPlan, "28", "3"},
      {"TC 28", Variant::kPlan, "28", ""},
      {"TC28/SC3", Variant::kSample, "28", "3"},
      {"TC 28 SC 3", Variant::kPlan, "", "3"},       // "SC" without "/": no TC number
      {"T/SC 3", Variant::kPlan, "", "3"},           // "/" at byte 2
      {"TC 28/SC ???", Variant::kPlan, "", "???"},   // plan: any mark empties the TC number
      {"TC 28/SC ???", Variant::kSample, "28", ""},  // sample: mark from byte 8 keeps it, SC dropped
      {"TC ???"
       "/SC 3",
       Variant::kSample, "", "3"},
      {"TC 28/SC 3?", Variant::kPlan, "28", "3?"},
  };
  for (const auto& c : cases) {
    const TcScNumbers numbers = SplitTcScField(c.field, c.variant);
    EXPECT_EQ(numbers.tc, c.tc) << c.field;
    EXPECT_EQ(numbers.sc, c.sc) << c.field;
  }
}

TEST(SplitTcSc, ReadsTheUpperCasedField) {
  // The entry is spread over two lines, which are joined and upper-cased to TC 28/SC 3 before the
  // split.
  TemplateText text = TextOf({"h", "TC/SC号", "tc 28/", "sc 3", "技术归口单位"});
  const TcScNumbers numbers = SplitTcSc(text, Variant::kPlan);
  EXPECT_EQ(numbers.tc, "28");
  EXPECT_EQ(numbers.sc, "3");
}

TEST(TechnicalUnit, FilledUnitWinsOverTheCommittee) {
  TemplateText plan = TextOf({"h", "*技术委员会", "钢标委", "全国", "技术归口单位", "钢协", "*起草单位"});
  EXPECT_EQ(ReadTechnicalUnit(plan, FormKind::kRecommended), Gbk("钢协"));
  // The sample's unit label takes up two lines, 技术归口 and 单位, where the plan has it on one.
  TemplateText sample = TextOf({"h", "*技术委员会", "钢标委", "全国", "技术归口", "单位", "钢协", "研复制单位"});
  EXPECT_EQ(ReadTechnicalUnit(sample, FormKind::kSample), Gbk("钢协"));
}

// Both the mark and a blank line count as unfilled. When the committee is unfilled too, the result
// is empty and the mark is not passed on.
TEST(TechnicalUnit, UnfilledUnitFallsBackToTheCommittee) {
  TemplateText plan = TextOf({"h", "*技术委员会", "钢标委", "全国", "技术归口单位", "???", "*起草单位"});
  EXPECT_EQ(ReadTechnicalUnit(plan, FormKind::kRecommended), Gbk("钢标委"));
  TemplateText sample = TextOf({"h", "*技术委员会", "???", "全国", "技术归口", "单位", " ", "研复制单位"});
  EXPECT_EQ(ReadTechnicalUnit(sample, FormKind::kSample), "");  // unfilled committee: empty
}

TEST(TechnicalUnit, FormWithoutTheUnitLabelGivesNothing) {
  // The committee is filled here, yet it is not used: the fallback needs the unit label to be
  // present. For the sample, 技术归口 without the 单位 line after it is not the label.
  TemplateText plan = TextOf({"h", "*技术委员会", "钢标委", "全国", "技术归口", "钢协", "*起草单位"});
  EXPECT_EQ(ReadTechnicalUnit(plan, FormKind::kRecommended), "");
  TemplateText sample = TextOf({"h", "*技术委员会", "钢标委", "全国", "技术归口", "钢协", "研复制单位"});
  EXPECT_EQ(ReadTechnicalUnit(sample, FormKind::kSample), "");
}

// Entries read as the statements read them: the not-filled mark as empty.
YearEntry Entry(const char* utf8_line) { return YearEntryOf(Gbk(utf8_line), UnfilledYear::kEmpty); }

TEST(EndYear, YearsAndPeriods) {
  const struct {
    const char* completion;
    const char* start;
    const char* year;
  } cases[] = {
      {"2008年", "2006年", "2008"}, {"2008", "2006年", "2008"}, {"3年", "2006年", "2008"},
      {"1年", "2006年", "2006"},    {" 2008年", "", "2008"},  // a blank in front shifts nothing
      {" 3年 ", " 2006年", "2008"}, {"???", "2006年", ""},      {"20081", "x", "20081"},
  };
  // The start year counts as the first year of a period, so 3年 from 2006 ends in 2008 and 1年 in
  // 2006 itself. A completion given as a year is used directly, so a start of "x" does no harm. An
  // unfilled completion gives an empty year without a problem.
  for (const auto& c : cases) {
    const EndYear end_year = EndYearFrom(Entry(c.completion), Entry(c.start));
    EXPECT_EQ(end_year.year, c.year) << c.completion << " / " << c.start;
    EXPECT_EQ(end_year.problem, std::nullopt) << c.completion << " / " << c.start;
  }
}

TEST(EndYear, PeriodWithAStartYearThatIsNoNumberGivesNoYear) {
  // Chinese numerals, the letter O in place of a zero, an unfilled or empty entry and a year of
  // three digits are all refused, with no partial year returned.
  for (const char* start : {"二〇〇六年", "20O6年", "???", "", "206年"}) {
    const EndYear end_year = EndYearFrom(Entry("3年"), Entry(start));
    EXPECT_EQ(end_year.year, "") << start;
    EXPECT_EQ(end_year.problem, RefusalReason::kStartYearNotNumber) << start;
  }
  // The start year is valid here, so the problem named is the period.
  EXPECT_EQ(EndYearFrom(Entry("X年"), Entry("2006年")).problem, RefusalReason::kPeriodNotNumber);
}

TEST(EndYear, ReadEndYearReadsTheCompletionEntry) {
  TemplateText text = TextOf({"h", "*完成年限", "3年"});
  // The completion is read from the text, but the start year is handed in by the caller, which
  // must have read it beforehand.
  const EndYear end_year = ReadEndYear(text, Entry("2006年"));
  EXPECT_EQ(end_year.year, "2008");
  EXPECT_EQ(end_year.problem, std::nullopt);
  // Four characters before 年 are not enough; they must be digits.
  const EndYear refused = ReadEndYear(text, Entry("abcd年"));
  EXPECT_EQ(refused.year, "");
  EXPECT_EQ(refused.problem, RefusalReason::kStartYearNotNumber);
}

}  // namespace
}  // namespace tessaly
