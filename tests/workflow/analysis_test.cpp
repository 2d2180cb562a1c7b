/*
 * Runs form texts through the analysis and checks both the returned result and the lines shown for
 * it. Each test builds lines from a plan or sample form, alters a header or field, and hands them
 * to the fixture's Analyse, which presents the result in `ui` before returning it. The outcomes
 * covered are a rejected header, a failed check, a refused statement and a finished one. Since
 * `ui` lives as long as the test, loops clear its information list before each pass.
 */
#include "workflow/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/statement_fixture.h"
#include "tests/support/template_fixture.h"

namespace tessaly {
namespace {

using test::PlanForm;
using test::SampleForm;

class AnalysisTest : public ::testing::Test, protected test::StatementFixture {
 protected:
  // The analysis; `ui` shows it as the information list does.
  AnalysisResult Analyse(const std::vector<std::string>& lines) {
    TemplateText text(lines);
    AnalysisResult result = AnalyseDocText(text, text_file_name, inputs);
    PresentAnalysis(result, ui);
    return result;
  }
  // Compared as a whole line of GBK bytes, so the leading blanks count too.
  const std::string ok_line = Gbk("           OK!文件格式正确！");
};

TEST_F(AnalysisTest, HeaderWithoutAKindWordIsNoTemplate) {
  // The second case has no lines at all: empty input must give the same rejection as a header
  // without a kind word.
  for (const auto& lines : {std::vector<std::string>{Gbk("项目建议书"), Gbk("推荐")}, std::vector<std::string>{}}) {
    ui.information.clear();
    EXPECT_EQ(Analyse(lines), AnalysisResult::Without(AnalysisOutcome::kHeaderRejected));
    EXPECT_EQ(ui.information, (std::vector<std::string>{Gbk("    不符合申报文件格式"),
                                                        Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"),
                                                        Gbk("    请从列表中删除此文件。")}));
  }
}

TEST_F(AnalysisTest, FailedChecksGiveNoStatementAndNoOkLine) {
  std::vector<std::string> lines = PlanForm{}.Lines();
  // Goes in before the last line, so the form's header and ending stay where they were.
  lines.insert(lines.end() - 1, Gbk("*经费来源"));  // an earlier edition of the form
  EXPECT_EQ(Analyse(lines).outcome, AnalysisOutcome::kCheckFailed);
  EXPECT_FALSE(ui.information.empty());
  EXPECT_EQ(std::find(ui.information.begin(), ui.information.end(), ok_line), ui.information.end());
}

TEST_F(AnalysisTest, PassingPlanTextGivesItsStatement) {
  const AnalysisResult result = Analyse(PlanForm{}.Lines());
  // Comparing the whole list also proves that no finding stands beside the OK line.
  EXPECT_EQ(ui.information, std::vector<std::string>{ok_line});
  EXPECT_EQ(result, PlanOf(PlanForm{}.Lines()));
  EXPECT_EQ(result.outcome, AnalysisOutcome::kStatement);
}

TEST_F(AnalysisTest, PassingSampleTextGivesItsStatement) {
  const AnalysisResult result = Analyse(SampleForm{}.Lines());
  EXPECT_EQ(ui.information, std::vector<std::string>{ok_line});
  EXPECT_EQ(result, SampleOf(SampleForm{}.Lines()));
  // Position 0 means the statement begins with this insert; a match further in would fail.
  EXPECT_EQ(result.statement.find("insert into t_item_sample_temp"), 0u);
}

TEST_F(AnalysisTest, TwoPlanKindsCallTheBuilderTwiceWithTheSameStatement) {
  PlanForm form;
  // Holds two plan words, 强制 and 推荐, yet the result must equal the one PlanOf gives for the same
  // lines.
  form.header = "强制性推荐性国家标准项目建议书";
  const AnalysisResult result = Analyse(form.Lines());
  EXPECT_EQ(result, PlanOf(form.Lines()));
  EXPECT_NE(result.statement.find("'Q'"), std::string::npos);
}

TEST_F(AnalysisTest, SampleWordAfterAPlanWordLetsTheSampleBuilderDecide) {
  SampleForm form;
  // Contains both 推荐 and 样品; the body is a sample form, so the statement must be the sample
  // insert.
  form.header = "推荐样品";
  EXPECT_EQ(Analyse(form.Lines()).statement.find("insert into t_item_sample_temp"), 0u);
}

TEST_F(AnalysisTest, ARefusedStatementIsNotReplacedByALaterBuilder) {
  PlanForm form;
  // The same mixed header as in the test above, but over a plan body. The start year in Chinese
  // numerals causes the refusal, and its finding must still be the last line shown, with no sample
  // statement in its place.
  form.header = "推荐样品";
  form.start = "二〇〇六年";
  form.completion = "3年";
  EXPECT_EQ(Analyse(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);
  EXPECT_EQ(ui.information.back(), Gbk("*计划起始年输入有误:不是数字;"));
}

// Texts the check passes while the builder reads a required field as empty: the
// statement would lose the value, so there is none, and the findings name the fields.
TEST_F(AnalysisTest, AStatementThatWouldLoseAValueTheCheckFoundIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> fields;  // UTF-8
  };
  PlanForm scope_with_stop;
  scope_with_stop.scope = "参照*国内外标准。";  // the scope's stop label ends it at once
  SampleForm sample_scope_with_stop;
  sample_scope_with_stop.scope = scope_with_stop.scope;
  PlanForm committee_as_tc_label;
  committee_as_tc_label.committee = "全国";  // the line that ends the committee's name
  const Case cases[] = {
      {"plan scope", scope_with_stop.Lines(), {"*范围和主要技术内容"}},
      {"sample scope", sample_scope_with_stop.Lines(), {"*范围和主要技术内容"}},
      {"committee", committee_as_tc_label.Lines(), {"*技术委员会", "全国TC/SC号", "技术归口单位"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.information.clear();
    EXPECT_EQ(Analyse(c.lines).outcome, AnalysisOutcome::kStatementRefused);
    // The check itself passes, so the OK line comes first and the refusal's findings follow it.
    std::vector<std::string> expected = {ok_line};
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      // Numbers start at 1 in each case: the committee case expects three lines, 1 for *技术委员会, 2
      // for 全国TC/SC号 and 3 for 技术归口单位.
      expected.push_back(
          Gbk(" " + std::to_string(i + 1) + ":  " + c.fields[i] + "：未能从文档中读出，请检查表格版式;"));
    }
    EXPECT_EQ(ui.information, expected);
  }
}

}  // namespace
}  // namespace tessaly
