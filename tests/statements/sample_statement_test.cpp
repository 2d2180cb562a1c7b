/*
 * Checks the insert statement made from a sample form, along with the class code table and the
 * cases in which no statement may come out. A SampleForm is changed, its lines go through
 * SampleOf, and the statement, outcome or shown notes are compared. The department list and the
 * recording ui come from the fixture, so a test that removes the list must do so before the run.
 * The class code is tested on single lines, without a form.
 */
#include "statements/sample_statement.h"

#include <gtest/gtest.h>

#include "tests/support/statement_fixture.h"
#include "tests/support/template_fixture.h"

namespace tessaly {
namespace {

using test::N;
using test::SampleForm;

// Ends after the unit code placeholder, so expected values start at f_cname.
constexpr const char* kSampleHead =
    "insert into t_item_sample_temp(f_sample_temp,f_unit_code,f_cname,f_ename,f_sample_type_id,f_devel_code,"
    "f_devel_sample,f_branch,f_junr_branch,f_tc,f_sc,f_art_unit,f_draft_unit,f_intc_name,f_start_Year,f_end_Year,"
    "f_orderc,f_bound,f_conci,f_outlay,f_remark,f_fill_date,f_decl_sign,f_writ_id) "
    "values(seq_sample_temp.nextval,'#F_UNIT_CODE',";

class SampleStatementTest : public ::testing::Test, protected test::StatementFixture {
 protected:
  // The statement of a text that must give one.
  std::string Build(const SampleForm& form) {
    const AnalysisResult result = SampleOf(form.Lines());
    EXPECT_EQ(result.outcome, AnalysisOutcome::kStatement);
    return result.statement;
  }
};

TEST_F(SampleStatementTest, CopiedSampleGivesTheWholeStatement) {
  // 钢铁 gives class 03, and the copied number follows the word 复制. The two empty values after
  // f_conci are f_outlay and f_remark.
  const std::string expected = std::string(kSampleHead) + "'**" + N("低合金钢成分分析标准样品") +
                               "**','Low alloy steel CRM','03','" + N("复制") +
                               "','GSB 03-1234-2005','&&102&&','','28','3','" + N("全国钢标准化技术委员会") + "','" +
                               N("钢铁研究总院") + "','','#F_START_YEAR','2008','" + N("满足分析需要。") + "','" +
                               N("研复制低合金钢标准样品。") + "','" + N("国内尚无同类标样。") +
                               "','','','#F_FILL_DATE','#F_DECL_SIGN','#F_WRIT_ID')";
  EXPECT_EQ(Build(SampleForm{}), expected);
  EXPECT_TRUE(ui.information.empty());
}

TEST_F(SampleStatementTest, DevelopedSampleHasNoCopiedNumber) {
  SampleForm form;
  form.development = "1 研制 0 复制";
  form.foreign = "ISO GUIDE 34";
  // With 研制 ticked the f_devel_sample column is an empty literal, which keeps the department value
  // in its own column.
  EXPECT_NE(Build(form).find("'03','" + N("研制") + "','','&&102&&'"), std::string::npos);
}

TEST_F(SampleStatementTest, CopiedNumberIsCollectedFromItsUpperCasedLine) {
  const struct {
    const char* copied;
    const char* value;
  } cases[] = {
      {"gsb 01-12ab-2005", "GSB 01-12AB-2005"},
      {"GSB01-1234-2005", "GSB 01-1234-2005"},
      {"Gsb 16-x1-2008", "GSB 16-X1-2008"},
  };
  // Letters inside the number are upper-cased too, as x1 becomes X1, and a blank is added after
  // GSB where it is absent.
  for (const auto& c : cases) {
    SampleForm form;
    form.copied = c.copied;
    EXPECT_NE(Build(form).find("','" + N("复制") + "','" + c.value + "','&&102&&'"), std::string::npos) << c.copied;
  }
}

TEST(SampleClassCode, TableOfClassLines) {
  const struct {
    const char* line;
    const char* code;
  } cases[] = {
      {"地质", "01"},     {"物理特性", "02"},     {"钢铁", "03"},     {"有色金属 铜", "04"},    {"化工产品", "05"},
      {"煤炭石油", "06"}, {"环境化学分析", "07"}, {"建材产品", "08"}, {"核材料", "09"},         {"高分子材料", "10"},
      {"生物", "11"},     {"临床", "12"},         {"药品", "13"},     {"工程与技术特性", "14"}, {"物理与化学", "15"},
      {"其他", "16"},     {"其他钢铁", "16"},    // 钢铁 further on does not count
      {"请选择", ""},     {"钢铁请选择", "03"},  // a line that also says 请选择 still names its class
      {"食品", ""},                              // no class text: empty
      {" 钢铁", ""},
  };
  // The class text must open the line, so a leading blank gives no code and 其他钢铁 is 16, not 03.
  // 物理特性 and 物理与化学 share their first two characters, so those alone cannot decide between 02 and
  // 15.
  for (const auto& c : cases) EXPECT_EQ(SampleClassCode(Gbk(c.line)), c.code) << c.line;
}

TEST_F(SampleStatementTest, Department604IsLookedUpByName) {
  SampleForm form;
  form.department = "604";
  // The fixture's list has 604 as a code, but under the name 中国钢铁工业协会. Searching for the name 604
  // finds nothing, and the marks stay around an empty value.
  EXPECT_NE(Build(form).find("'&&&&'"), std::string::npos);  // no list line is named 604
}

TEST_F(SampleStatementTest, StartYearIsSearchedAfterTheClassLine) {
  SampleForm form;
  form.start = "???";
  EXPECT_EQ(SampleOf(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);  // a period needs the start year
  EXPECT_EQ(ui.information, std::vector<std::string>{Gbk("*计划起始年输入有误:不是数字;")});
}

TEST_F(SampleStatementTest, ConversionLimitIsThirty) {
  std::vector<std::string> lines = SampleForm{}.Lines();
  lines.resize(29);
  lines.push_back(Gbk("[注1]"));
  lines.push_back("x");
  EXPECT_EQ(SampleOf(lines), AnalysisResult::Without(AnalysisOutcome::kConversionError));
  lines.insert(lines.begin() + 1, "");  // the note moves to line 31
  ui.information.clear();
  // Only the conversion error is ruled out, because so short a text may still be refused for other
  // reasons.
  EXPECT_NE(SampleOf(lines).outcome, AnalysisOutcome::kConversionError);
}

TEST_F(SampleStatementTest, MissingDepartmentListGivesNoStatement) {
  SampleForm form;
  // In a sample 604 is not taken as a code, so the run has to open the list that is now gone.
  form.department = "604";
  std::filesystem::remove(department_list);
  EXPECT_EQ(SampleOf(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);
  ASSERT_EQ(ui.information.size(), 1u);
  EXPECT_EQ(ui.run_status.rfind(Gbk("文件不存在::"), 0), 0u);
}

}  // namespace
}  // namespace tessaly
