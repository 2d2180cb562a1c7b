/*
 * Tests the competent department on the form against a list file whose lines hold a code, a blank
 * and a name. A value that reads as a code is compared whole with the codes; otherwise it is
 * widened to full-width characters and compared with the names. Only the first line of the list
 * has its name widened as well, so the order of the lines decides some results. Most tests write
 * their list into a temporary folder and compare every message; a few point to a list that is
 * absent or unreadable.
 */
#include <gtest/gtest.h>

#include "checking/check_run.h"
#include "checking/rules.h"
#include "tests/checking/rule_runner.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::Numbered;
using test::RunRule;
using test::RunRuleOnBytes;
using Lines = std::vector<std::string>;

const std::string kNotListed = "填写主管部门时，按下发模板所带帮助文件中的主管部门名称填写;";

// The value lines stand between the department label and the start-year label, so they may be
// none, one or several.
Lines DepartmentText(const Lines& value_lines) {
  Lines text{"推荐性国家标准项目建议书", "*起草单位", "甲", "*主管部门"};
  text.insert(text.end(), value_lines.begin(), value_lines.end());
  text.insert(text.end(), {"*计划起始年", "2006年", "tail"});
  return text;
}

class DepartmentRule : public ::testing::Test {
 protected:
  // Writes the list in code page 936, lines ended by CR LF.
  std::filesystem::path WriteList(const Lines& utf8_lines) {
    return dir_.Write("branch.txt", test::JoinCrLf(test::GbkLines(utf8_lines)));
  }

  // The rule takes the list's path as a second argument, which the lambda binds to fit RunRule.
  Lines Check(const Lines& value_lines, const std::filesystem::path& list) {
    return RunRule([&list](RuleContext& context) { CheckCompetentDepartment(context, list); },
                   DepartmentText(value_lines));
  }

  test::TempDir dir_;
};

struct DepartmentCase {
  std::string value;
  bool listed;
};

TEST_F(DepartmentRule, CodeOrNameAgainstTheList) {
  // A name with ASCII letters must not stand on the first line here, or it would be widened and
  // the AB局 case would match.
  const auto list = WriteList({"101 国家发展和改革委员会", "102 ＩＴ部", "103 AB局", "104 尾部空格 ", "中国标准化协会",
                               "105 中国　标准", "1.5 小数"});
  // 1010 begins with the listed code 101 and 国家发展 begins a listed name, yet neither matches: part
  // of an entry is not enough.
  const DepartmentCase cases[] = {
      {"101", true},
      {" 104 ", true},
      {"1.5", true},
      {"999", false},
      {"1010", false},
      {"101 国家发展和改革委员会", false},  // a code is compared whole
      {"国家发展和改革委员会", true},
      {"IT部", true},  // widened key against a full-width later line
      {"ＩＴ部", true},
      {"AB局", false},           // a later line is not widened
      {"尾部空格", false},       // a listed name ending in a blank never matches
      {"中国标准化协会", true},  // a line without a blank is all name
      {"中国 标准", true},       // blanks of the key are widened too
      {"10a部", false},          // not a code: compared as a name
      {"国家发展", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check({c.value}, list), Numbered(c.listed ? Lines{} : Lines{kNotListed})) << c.value;
  }
}

TEST_F(DepartmentRule, FirstLineNameIsWidenedBeforeTheComparison) {
  // The first line becomes ＡＢ局, so the value matches in either width. CD局 on the second line stays
  // narrow, and the widened value ＣＤ局 misses it.
  const auto ascii_first = WriteList({"201 AB局", "202 CD局"});
  EXPECT_EQ(Check({"AB局"}, ascii_first), Lines{});
  EXPECT_EQ(Check({"ＡＢ局"}, ascii_first), Lines{});
  EXPECT_EQ(Check({"CD局"}, ascii_first), Numbered({kNotListed}));
  const auto blank_first = WriteList({"国家 局", "x"});  // the name is what follows the first blank
  EXPECT_EQ(Check({"局"}, blank_first), Lines{});
}

TEST_F(DepartmentRule, ValueIsJoinedOverLinesAndTrimmed) {
  const auto list = WriteList({"101 国家发展和改革委员会"});
  EXPECT_EQ(Check({" 国家发展和", "改革委员会 "}, list), Lines{});
  // Only the ends of the joined value are trimmed. The blank after the first line ends up inside
  // the name, and the name no longer matches.
  EXPECT_EQ(Check({"国家发展和 ", "改革委员会"}, list), Numbered({kNotListed}));
}

TEST_F(DepartmentRule, EmptyListListsNothing) {
  const auto list = WriteList({});
  EXPECT_EQ(Check({"101"}, list), Numbered({kNotListed}));
  EXPECT_EQ(Check({"国家发展和改革委员会"}, list), Numbered({kNotListed}));
}

TEST_F(DepartmentRule, ListWithLineFeedsOnlyAndNoFinalLineEnd) {
  const auto list = dir_.Write("branch.txt", Gbk("101 甲\n102 乙"));
  // 乙 stands on the last line, which has no line end and must still be read.
  EXPECT_EQ(Check({"乙"}, list), Lines{});
  EXPECT_EQ(Check({"102"}, list), Lines{});
}

TEST_F(DepartmentRule, UnfilledValueNeedsNoList) {
  // The folder does not exist either. Since no message comes, an unfilled value is settled before
  // the list is needed.
  const auto missing = dir_.Path() / "none" / "branch.txt";
  EXPECT_EQ(Check({}, missing), Lines{});
  EXPECT_EQ(Check({"  ", ""}, missing), Lines{});
  EXPECT_EQ(Check({"国家???"}, missing), Lines{});
}

TEST_F(DepartmentRule, MissingListIsReportedAsANumberedMessage) {
  // The folder's name is not ASCII, so the expected message takes the path through the code page
  // conversion as well.
  const auto missing = dir_.Path() / "缺少" / "branch.txt";
  EXPECT_EQ(Check({"101"}, missing), Numbered({"文件不存在:" + GbkToUtf8Lossy(PathText(missing)) + ";"}));
}

TEST_F(DepartmentRule, UnreadableListIsReportedLikeAMissingOne) {
  const auto folder = dir_.Path() / "branch.txt";
  // A folder with the list's name exists at the path but cannot be read as a file.
  std::filesystem::create_directories(folder);
  EXPECT_EQ(Check({"101"}, folder), Numbered({"文件不存在:" + GbkToUtf8Lossy(PathText(folder)) + ";"}));
}

TEST_F(DepartmentRule, MissingListDoesNotEndTheCheck) {
  const auto missing = dir_.Path() / "branch.txt";
  Lines text = DepartmentText({"101"});
  // Inserted before "tail", because the last line of a text is never part of a value that runs to
  // its end.
  text.insert(text.end() - 1, {"*完成年限", "2008"});
  TemplateText template_text(test::GbkLines(text));
  const TemplateCheck check = CheckTemplate(template_text, missing);
  EXPECT_FALSE(check.passed);
  const Lines lines = test::Utf8Lines(test::ShownNotes(check.notes).information);
  // Stops the test here if there are too few lines, since the first and the last are compared
  // next.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], " 1:  文件不存在:" + GbkToUtf8Lossy(PathText(missing)) + ";");
  // This message comes from another rule, so the check went on after the missing list. Its number
  // equals the count of lines, so the numbering has no gaps.
  EXPECT_EQ(lines.back(), " " + std::to_string(lines.size()) + ":  *完成年限输入有误:位数不正确;");
}

TEST_F(DepartmentRule, InvalidBytesInListAndValueAreComparedAsBytes) {
  // The length 17 covers the NUL inside the second name and the final byte FE, a line with no
  // blank and so all name.
  const auto list = dir_.Write("branch.txt", std::string("101 \x81\r\n102 a\0b\r\n\xFE", 17));
  const auto check_bytes = [&list](const std::string& value) {
    return RunRuleOnBytes([&list](RuleContext& context) { CheckCompetentDepartment(context, list); },
                          {"h", Gbk("主管部门"), value, Gbk("*计划起始年"), "tail"});
  };
  EXPECT_EQ(check_bytes("\x81"), Lines{});  // the first line's lone lead byte stays as it is
  EXPECT_EQ(check_bytes("\xFE"), Lines{});
  // The code still matches on the line whose name holds the NUL.
  EXPECT_EQ(check_bytes(std::string("102", 3)), Lines{});
  EXPECT_EQ(check_bytes(std::string("a\0b", 3)), Numbered({kNotListed}));  // widened key never equals a later line
}

}  // namespace
}  // namespace tessaly
