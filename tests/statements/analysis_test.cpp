/*
 * Follows a template text through AnalyseDocText, from its header line to a finished statement or
 * a result code. Each test writes lines to a text file, analyses it and checks both the returned
 * string and the lines reported to the recording interface. Statements are compared with what the
 * plan or sample builder gives for the same file, so these tests cover the choice of builder and
 * leave the statement's details aside.
 */
#include "workflow/analysis.h"

#include <gtest/gtest.h>

#include "form/analysis_result.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"
#include "tests/statements/statement_fixture.h"
#include "tests/statements/template_fixture.h"

namespace tessaly {
namespace {

using testing::PlanForm;
using testing::SampleForm;

class AnalysisTest : public ::testing::Test, protected testing::StatementFixture {
 protected:
  // AnalyseDocText takes a path, so the lines are written to a file first. Tests that also call a
  // builder directly write the file themselves, to give both calls the same path.
  std::string Analyse(const std::vector<std::string>& lines) { return AnalyseDocText(WriteText(lines), inputs); }
  const std::string ok_line = Gbk("           OK!文件格式正确！");
};

TEST_F(AnalysisTest, HeaderWithoutAKindWordIsNoTemplate) {
  // In the first case 推荐 stands on the second line, where it does not count, since only the header
  // line decides. The second case is a text with no lines at all.
  for (const auto& lines : {std::vector<std::string>{Gbk("项目建议书"), Gbk("推荐")}, std::vector<std::string>{}}) {
    // Both passes share one interface, so the lines of the first would otherwise still be there in
    // the second.
    ui.information.clear();
    EXPECT_EQ(Analyse(lines), kResultNotTemplate);
    EXPECT_EQ(ui.information, (std::vector<std::string>{Gbk("    不符合申报文件格式"),
                                                         Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"),
                                                         Gbk("    请从列表中删除此文件。")}));
  }
}

TEST_F(AnalysisTest, FailedChecksGiveNullCheckWithoutTheOkLine) {
  std::vector<std::string> lines = PlanForm{}.Lines();
  // The extra row goes in just before the last line, so the form stays complete but no longer
  // matches the expected layout.
  lines.insert(lines.end() - 1, Gbk("*经费来源"));  // an earlier edition of the form
  EXPECT_EQ(Analyse(lines), kResultCheckFailed);
  EXPECT_FALSE(ui.information.empty());
  EXPECT_EQ(std::find(ui.information.begin(), ui.information.end(), ok_line), ui.information.end());
}

TEST_F(AnalysisTest, PassingPlanTextGivesItsStatement) {
  const auto path = WriteText(PlanForm{}.Lines());
  const std::string result = AnalyseDocText(path, inputs);
  EXPECT_EQ(ui.information, std::vector<std::string>{ok_line});
  // The reported lines are compared before this second build, so nothing it might report can mix
  // with those of the analysis.
  EXPECT_EQ(result, BuildPlanSql(path, inputs));
  EXPECT_TRUE(IsStatement(result));
}

TEST_F(AnalysisTest, PassingSampleTextGivesItsStatement) {
  const auto path = WriteText(SampleForm{}.Lines());
  const std::string result = AnalyseDocText(path, inputs);
  EXPECT_EQ(ui.information, std::vector<std::string>{ok_line});
  EXPECT_EQ(result, BuildSampleSql(path, inputs));
  // Position 0 means that the statement begins with this insert, not merely that it contains it.
  EXPECT_EQ(result.find("insert into t_item_sample_temp"), 0u);
}

TEST_F(AnalysisTest, TwoPlanKindsCallTheBuilderTwiceWithTheSameStatement) {
  PlanForm form;
  // The header names two plan kinds, yet the result must equal one built statement, not two joined
  // together.
  form.header = "强制性推荐性国家标准项目建议书";
  const auto path = WriteText(form.Lines());
  const std::string result = AnalyseDocText(path, inputs);
  EXPECT_EQ(result, BuildPlanSql(path, inputs));
  EXPECT_NE(result.find("'Q'"), std::string::npos);
}

TEST_F(AnalysisTest, SampleWordAfterAPlanWordLetsTheSampleBuilderDecide) {
  SampleForm form;
  // The plan word comes first in the header, but the result still has to be the sample statement.
  form.header = "推荐样品";
  const auto path = WriteText(form.Lines());
  EXPECT_EQ(AnalyseDocText(path, inputs).find("insert into t_item_sample_temp"), 0u);
}

TEST_F(AnalysisTest, ARefusedStatementIsNotReplacedByALaterBuilder) {
  PlanForm form;
  form.header = "推荐样品";
  // A year in Chinese numerals does not pass as a number, so the plan builder refuses. The header
  // also names 样品, yet the result stays a failed check and the last reported line is still the
  // plan builder's refusal.
  form.start = "二〇〇六年";
  form.completion = "3年";
  EXPECT_EQ(Analyse(form.Lines()), kResultCheckFailed);
  EXPECT_EQ(ui.information.back(), Gbk("*计划起始年输入有误:不是数字;"));
}

}  // namespace
}  // namespace tessaly
