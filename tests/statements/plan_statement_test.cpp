/*
 * Fills in plan forms, turns them into insert statements through PlanOf and compares the result
 * with the expected text, column by column or as a whole. Each fixture test changes a PlanForm,
 * the submission items or the department list first and only then runs, because the run reads all
 * three. Refused texts are checked by their outcome and by what the recording ui has shown. The
 * later tests skip the form and call the group builders directly, where a result carries either
 * the finished group or the part that was rejected.
 */
#include "statements/plan_statement.h"

#include <gtest/gtest.h>

#include "statements/plan_groups.h"
#include "tests/support/statement_fixture.h"
#include "tests/support/template_fixture.h"

namespace tessaly {
namespace {

using test::N;
using test::PlanForm;

// The head ends after the first two values, so an expected statement continues with the f_cname
// value. '#F_UNIT_CODE' is a literal that this step leaves unreplaced. f_item_budget stands
// between f_conci and f_remark.
constexpr const char* kHeadWithBudget =
    "insert into t_item_Plan_temp(f_plan_temp,f_unit_code,f_cname,f_ename,f_item_sign,f_type_sign,f_forml_code,"
    "f_branch,f_junr_branch,f_tc,f_sc,f_art_unit,f_draft_unit,f_intc,f_adopt_flag,f_intc_name,f_ftp_sign,f_ftp_id,"
    "f_start_Year,f_end_Year,f_orderc,f_bound,f_excu_cont,f_excu_id,f_excu_show,f_legal_syst,f_std_prod,f_conci,"
    "f_item_budget,f_remark,f_addit,f_fill_date,f_decl_sign,f_writ_id,f_affix_sign)values(seq_plan_temp.nextval,"
    "'#F_UNIT_CODE',";
// Same columns without f_item_budget. The value list must then be one shorter too, or every value
// after f_conci would land one column off.
constexpr const char* kHeadWithoutBudget =
    "insert into t_item_Plan_temp(f_plan_temp,f_unit_code,f_cname,f_ename,f_item_sign,f_type_sign,f_forml_code,"
    "f_branch,f_junr_branch,f_tc,f_sc,f_art_unit,f_draft_unit,f_intc,f_adopt_flag,f_intc_name,f_ftp_sign,f_ftp_id,"
    "f_start_Year,f_end_Year,f_orderc,f_bound,f_excu_cont,f_excu_id,f_excu_show,f_legal_syst,f_std_prod,f_conci,"
    "f_remark,f_addit,f_fill_date,f_decl_sign,f_writ_id,f_affix_sign)values(seq_plan_temp.nextval,'#F_UNIT_CODE',";

class PlanStatementTest : public ::testing::Test, protected test::StatementFixture {
 protected:
  // The statement of a text that must give one.
  std::string Build(const PlanForm& form) {
    // The checks here are EXPECT because gtest's ASSERT macros return without a value and cannot
    // stand in a function returning a string. After a failure the caller's own checks still run.
    const AnalysisResult result = PlanOf(form.Lines());
    EXPECT_EQ(result.outcome, AnalysisOutcome::kStatement);
    return result.statement;
  }
};

TEST_F(PlanStatementTest, RecommendedRevisionGivesTheWholeStatement) {
  // The @@ and $$ groups stand without quotes or commas of their own, directly before the quoted
  // department value. The end year is 2008, and draft2.doc is the item at index 2, the draft
  // sharing the stem x with the proposal; the draft of stem a at index 0 is left out.
  const std::string expected =
      std::string(kHeadWithBudget) + "'**" + N("钢铁产品检验规则") + "**','Inspection rules for steel products','T','" +
      N("产品") + "','X',@@GB/T 1234-2000,GB 567-1999@@$$01.040.01;03.120.10$$'&&102&&','','28','3','" +
      N("全国钢标准化技术委员会") + "','" + N("冶金工业信息标准研究院") + "','ISO 9001:2000','MOD','ISO','1','B'," +
      "'#F_START_YEAR','2008','" + N("统一检验规则。") + "','" + N("规定钢铁产品的检验规则。") + "','','" +
      N("质量管理体系 要求") + "','','','','" + N("国外已有同类标准。") + "','" + N("10万元") + "','" + N("无") +
      "','#F_ADDIT','#F_FILL_DATE','#F_DECL_SIGN','#F_WRIT_ID','~~draft2.doc~~')";
  EXPECT_EQ(Build(PlanForm{}), expected);
  // A text that gives a statement shows the user no note.
  EXPECT_TRUE(ui.information.empty());
}

TEST_F(PlanStatementTest, MandatoryFillsItsOwnColumnsAndHasNoFastTrack) {
  PlanForm form;
  // The header line selects the kind of form, and with it f_item_sign: Q here, T for the
  // recommended form, Z for guidance.
  form.header = "强制性国家标准项目建议书";
  form.new_option = "1 制定";
  form.revision_option = "0 修订";
  const std::string statement = Build(form);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(statement.rfind(kHeadWithBudget, 0), 0u);
  // f_forml_code is Z for a new standard and X for a revision.
  EXPECT_NE(statement.find("','Q','" + N("产品") + "','Z',$$01.040.01;03.120.10$$'&&102&&',"), std::string::npos);
  EXPECT_EQ(statement.find("@@"), std::string::npos);  // 制定: no revised list
  // Both fast-track columns stay empty. The clauses, reasons, legal and product columns, which the
  // recommended form leaves empty, are filled, and the long search text pins their order.
  EXPECT_NE(statement.find("'MOD','ISO','','','#F_START_YEAR','2008','" + N("统一检验规则。") + "','" +
                           N("规定钢铁产品的检验规则。") + "','" + N("第5章为强制性条款。") + "','" +
                           N("质量管理体系 要求") + "','" + N("涉及安全。") + "','" + N("与产品质量法协调。") + "','" +
                           N("钢板、钢带") + "','" + N("国外已有同类标准。") + "','" + N("10万元") + "',"),
            std::string::npos);
}

TEST_F(PlanStatementTest, GuidanceHasNoBudgetColumn) {
  PlanForm form;
  form.header = "指导性技术文件项目建议书";
  form.new_option = "1 制定";
  form.revision_option = "0 修订";
  // An unticked option is stored as '0' with an empty code, unlike the mandatory form, where both
  // columns are empty.
  form.ftp = "0 FTP";
  const std::string statement = Build(form);
  EXPECT_EQ(statement.rfind(kHeadWithoutBudget, 0), 0u);
  EXPECT_NE(statement.find("'Inspection rules for steel products','Z','"), std::string::npos);
  EXPECT_NE(statement.find("'MOD','ISO','0','','#F_START_YEAR'"), std::string::npos);
  // The remark follows f_conci directly, which shows that the budget value is dropped together
  // with its column.
  EXPECT_NE(statement.find("'" + N("国外已有同类标准。") + "','" + N("无") + "','#F_ADDIT'"), std::string::npos);
}

TEST_F(PlanStatementTest, AdoptionSourceDecidesTheNumberColumn) {
  const struct {
    const char* source;
    const char* intc;
    const char* f_intc;
    const char* f_intc_name;
  } cases[] = {
      {"ISO", "iso 1234", "ISO 1234", "ISO"},
      {"国外先进标准", "ASTM a1", "ASTM a1", "国外先进标准"},  // read up to the degree label, not upper-cased
      {"请选择", "ISO 1", "", "无"},
      {"无", "ISO 1", "", "无"},
      {"IEC", "???", "", "IEC"},
      {"???", "x", "X", ""},
  };
  // Sources that name no standards body, 请选择 and 无, empty the number and store 无 as the name. With
  // IEC the unfilled number becomes empty but the name stays. An unfilled source empties only the
  // name, so "x" is still stored as "X".
  for (const auto& c : cases) {
    PlanForm form;
    form.source = c.source;
    form.intc = c.intc;
    const std::string statement = Build(form);
    // The search text includes the neighbouring 'MOD' and '1', so a value found in another column
    // cannot pass.
    EXPECT_NE(statement.find("'" + N(c.f_intc) + "','MOD','" + N(c.f_intc_name) + "','1'"), std::string::npos)
        << c.source << ": " << statement;
  }
}

TEST_F(PlanStatementTest, AQuoteInTheAdoptedNumberIsStoredOnce) {
  PlanForm form;
  // The doubled quote in the statement is SQL for one quote, so the stored value is ISO 1'2.
  // Doubling it a second time would store two.
  form.intc = "iso 1'2";
  EXPECT_NE(Build(form).find("'ISO 1''2','MOD'"), std::string::npos);
}

TEST_F(PlanStatementTest, DegreeAndRemarkAndFastTrackCode) {
  PlanForm form;
  form.degree = "1 IDT 1 NEQ";  // the last ticked option wins
  form.ftp_code = "???";
  // Two question marks at the end are enough to make the whole remark count as unfilled, so its
  // column is empty.
  form.remark = "见附件??";
  const std::string statement = Build(form);
  EXPECT_NE(statement.find("'NEQ','ISO','1','',"), std::string::npos);
  EXPECT_NE(statement.find("'" + N("10万元") + "','','#F_ADDIT'"), std::string::npos);
}

TEST_F(PlanStatementTest, EveryDraftOfTheStemIsMarked) {
  // The number in a mark is the item's zero-based position in the list. Items 0 and 2 share the
  // stem x although their folders differ; item 1 is the proposal and item 3 has another stem.
  items = {"/a/x草案.doc", "/b/x建议书.doc", "/b/x草案.doc", "/b/y草案.doc"};
  const std::string statement = Build(PlanForm{});
  EXPECT_TRUE(statement.ends_with("'#F_WRIT_ID','~~draft0.doc~~''~~draft2.doc~~')")) << statement;
}

TEST_F(PlanStatementTest, WithoutADraftTheLastColumnIsEmpty) {
  items.clear();
  const std::string statement = Build(PlanForm{});
  EXPECT_TRUE(statement.ends_with("'#F_WRIT_ID','')")) << statement;
}

TEST_F(PlanStatementTest, ConversionErrorGivesZero) {
  PlanForm form;
  std::vector<std::string> lines = form.Lines();
  lines.resize(49);
  lines.push_back(Gbk("[注1]"));
  EXPECT_EQ(PlanOf(lines), AnalysisResult::Without(AnalysisOutcome::kConversionError));
}

TEST_F(PlanStatementTest, MissingDepartmentListGivesNoStatement) {
  PlanForm form;
  // A name has to be looked up, whereas a code such as 102 would not need the list.
  form.department = "工业和信息化部";
  std::filesystem::remove(department_list);
  EXPECT_EQ(PlanOf(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);
  // ASSERT, because the next line reads element 0.
  ASSERT_EQ(ui.information.size(), 1u);
  EXPECT_EQ(ui.information[0].rfind(Gbk(" :  文件不存在:"), 0), 0u);
  EXPECT_EQ(ui.run_status.rfind(Gbk("文件不存在::"), 0), 0u);
}

TEST_F(PlanStatementTest, PeriodAfterAStartYearThatIsNoNumberGivesNoStatement) {
  PlanForm form;
  // A period is counted from the start year, so a start year written in Chinese numerals leaves
  // nothing to count from.
  form.completion = "3年";
  form.start = "二〇〇六";
  EXPECT_EQ(PlanOf(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);
  EXPECT_EQ(ui.information, std::vector<std::string>{Gbk("*计划起始年输入有误:不是数字;")});
}

TEST_F(PlanStatementTest, RevisedNumberThatCouldLeaveItsGroupGivesNoStatement) {
  PlanForm form;
  // The @@ would close the group early and the rest would be read as SQL. The whole statement is
  // refused rather than the item dropped, and the note names the text.
  form.revised = "GB/T 12@@');drop table x;--34-2000";
  EXPECT_EQ(PlanOf(form.Lines()).outcome, AnalysisOutcome::kStatementRefused);
  ASSERT_EQ(ui.information.size(), 1u);
  EXPECT_EQ(ui.information[0].rfind(Gbk("被修订标准号:GB/T 12@@"), 0), 0u);
}

TEST(RevisedStandardGroup, Examples) {
  const struct {
    const char* list;
    const char* group;
  } cases[] = {
      {"GB/T1234-2000,GB 567 - 1999", "@@GB/T 1234-2000,GB 567-1999@@"},
      {"GB/T 1234-2000, GB 567-1999", "@@GB/T 1234-2000@@"},  // an item beginning with a blank is dropped
      {"GB/Z 9-2001,QB 1-2000", "@@GB/Z 9-2001@@"},
      {"GB/T 1234", "@@GB/T -GB/T 1234@@"},  // no "-": the whole item is the year
      {"ISO 1-2000", "@@@@"},
      {"", ""},
  };
  // A blank is put between the prefix and the number where it is absent. Items with other prefixes
  // are dropped without being rejected, so a list of only such items leaves the bare marks, while
  // an empty list gives no marks at all.
  for (const auto& c : cases) {
    const PlanGroup group = RevisedStandardGroup(c.list);
    EXPECT_EQ(group.text, c.group) << c.list;
    EXPECT_EQ(group.rejected, "") << c.list;
  }
}

TEST(RevisedStandardGroup, RejectsWhatCouldLeaveTheGroup) {
  // Each entry holds one thing that could end the group or the statement: a quote, a group mark, a
  // semicolon, a comment sign or an asterisk.
  for (const char* list : {"GB 1'2-2000", "GB 12-20@@00", "GB 1$$2-2000", "GB 1;2-2000", "GB 12--2000", "GB 1*2-1"}) {
    EXPECT_NE(RevisedStandardGroup(list).rejected, "") << list;
  }
  // Bytes outside ASCII are rejected as well.
  EXPECT_NE(RevisedStandardGroup("GB 1" + Gbk("号") + "-2000").rejected, "");
}

TEST(RevisedStandardGroup, ReadsFromTheFirstLineHoldingGb) {
  // The label and "none" are skipped, then the lines are joined up to the next label, upper-cased
  // and trimmed.
  TemplateText text({Gbk("h"), Gbk("被修订标准号"), "none", "gb/t 1-2000,", "gb 2-2001 ", Gbk("采用国际标准")});
  EXPECT_EQ(ReadRevisedStandards(text), "GB/T 1-2000,GB 2-2001");
  TemplateText without({Gbk("h"), Gbk("被修订标准号"), "none", Gbk("采用国际标准")});
  EXPECT_EQ(ReadRevisedStandards(without), "");
}

TEST(IcsGroup, Examples) {
  const struct {
    const char* list;
    const char* group;
  } cases[] = {
      {"01.040.01; 03.120.10;   .   .  ", "$$01.040.01;03.120.10$$"},
      {"01.040.  ;   .   .  ;   .   .  ", "$$01.040$$"},
      {"  .   .  ;   .   .  ;   .   .  ", ""},
      {"??.???.??;??.???.??", ""},
      {"01.040.01;   .   .  ; 03.120.10", "$$01.040.01$$"},  // an empty slot drops every later code
      {"01.040.01; 03.120.10; 11.020.30", "$$01.040.01;03.120.10;11.020.30$$"},
  };
  // A partly filled code loses its trailing dot and blanks, so "01.040.  " becomes 01.040. A first
  // slot of blanks or question marks gives no group.
  for (const auto& c : cases) {
    const PlanGroup group = IcsGroup(IcsEntry{c.list});
    EXPECT_EQ(group.text, c.group) << c.list;
    EXPECT_EQ(group.rejected, "") << c.list;
  }
  // Only the offending slot is reported, not the whole list.
  EXPECT_EQ(IcsGroup(IcsEntry{"01.040.01;$$x'"}).rejected, "$$x'");
}

}  // namespace
}  // namespace tessaly
