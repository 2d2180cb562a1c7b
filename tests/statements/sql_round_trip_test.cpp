// Statements run through a real SQL engine after the receiving side's treatment of
// the markers: every value must come back exactly as the document holds it.

#include <gtest/gtest.h>

#include <map>

#include "statements/plan_statement.h"
#include "statements/sample_statement.h"
#include "tests/support/staging_database.h"
#include "tests/support/statement_fixture.h"
#include "tests/support/template_fixture.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

using test::PlanForm;
using test::Row;
using test::SampleForm;
using test::StagingDatabase;

// Document text that tries to end its literal, the statement or a group.
const std::string kHostile = "O'Brien'); drop table t_item_Plan_temp;-- x '' ; @@a@@ $$b$$ **c** &&d&& ~~e~~ '";
// Holds no ASCII letters, so fields that are upper-cased on reading can still be compared byte for
// byte. It ends in a quote, right where the literal closes.
const std::string kHostileChinese = "钢'铁; --注'";

// Carries a form through PlanOf or SampleOf and runs the statement in the staging database, then
// compares the stored row with the text first put into the form. Any quote doubled too often or
// too seldom shows up as a difference or a failed run.
class SqlRoundTripTest : public ::testing::Test, protected test::StatementFixture {
 protected:
  StagingDatabase database;

  // Checks only the listed columns; the expected values are UTF-8 and are converted to GBK, the
  // encoding of the stored text.
  void ExpectRow(const Row& row, const std::map<std::string, std::string>& utf8_values) {
    for (const auto& [column, value] : utf8_values) EXPECT_EQ(row.at(column), Gbk(value)) << column;
  }
};

TEST_F(SqlRoundTripTest, PlanStatementsOfEveryKindRun) {
  for (const char* header : {"强制性国家标准项目建议书", "推荐性国家标准项目建议书", "指导性技术文件项目建议书"}) {
    PlanForm form;
    form.header = header;
    if (form.Guidance()) {  // the guidance form asks for adoption before drafting or revision
      form.new_option = "1 制定";
      form.revision_option = "0 修订";
    }
    // A new database for each header keeps the rows of earlier kinds out of the result.
    StagingDatabase fresh;
    const std::string statement = PlanOf(form.Lines()).statement;
    // Stops here if the text gave no statement, so the engine is not run on something else.
    ASSERT_TRUE(statement.starts_with("insert into")) << header << ": " << statement;
    const Row row = fresh.Run(statement);
    EXPECT_EQ(row.at("f_cname"), Gbk("钢铁产品检验规则")) << header;
    // The && marks are gone from the stored value, as are the ~~ marks from the draft name below.
    EXPECT_EQ(row.at("f_branch"), "102") << header;
    EXPECT_EQ(row.at("f_affix_sign"), "draft2.doc") << header;
    EXPECT_EQ(row.at("f_end_Year"), "2008") << header;
    // The guidance statement does not name the budget column, so its row lacks it altogether.
    EXPECT_EQ(row.count("f_item_budget"), form.Guidance() ? 0u : 1u) << header;
  }
}

TEST_F(SqlRoundTripTest, HostilePlanTextComesBackExactly) {
  PlanForm form;
  // Of the kinds of form, the mandatory one fills the clauses, reasons, legal and product columns,
  // so the hostile text reaches those too.
  form.header = "强制性国家标准项目建议书";
  for (std::string* field : {&form.cname, &form.ename, &form.category, &form.unit, &form.draft_units, &form.intc_cname,
                             &form.purpose, &form.scope, &form.main_clauses, &form.reasons, &form.legal, &form.products,
                             &form.situation, &form.budget, &form.remark}) {
    *field = kHostile;
  }
  // The adopted number is upper-cased, which would change the letters of kHostile.
  form.intc = kHostileChinese;
  // A plan's department is taken as a code when its first three bytes are digits, and is then
  // written whole, so the quote after 102 has to survive as well.
  form.department = "102'x";
  const Row row = database.Run(PlanOf(form.Lines()).statement);
  // The fixed values Q, the # placeholders and the draft name show that no hostile value has
  // shifted its neighbours.
  ExpectRow(row, {{"f_cname", kHostile},           {"f_ename", kHostile},       {"f_type_sign", kHostile},
                  {"f_art_unit", kHostile},        {"f_draft_unit", kHostile},  {"f_excu_id", kHostile},
                  {"f_orderc", kHostile},          {"f_bound", kHostile},       {"f_excu_cont", kHostile},
                  {"f_excu_show", kHostile},       {"f_legal_syst", kHostile},  {"f_std_prod", kHostile},
                  {"f_conci", kHostile},           {"f_item_budget", kHostile}, {"f_remark", kHostile},
                  {"f_intc", kHostileChinese},     {"f_branch", "102'x"},       {"f_item_sign", "Q"},
                  {"f_unit_code", "#F_UNIT_CODE"}, {"f_writ_id", "#F_WRIT_ID"}, {"f_affix_sign", "draft2.doc"}});
}

TEST_F(SqlRoundTripTest, HostileRecommendedTextInTheFastTrackCodeComesBackExactly) {
  // The default form is the recommended one, which fills f_ftp_id; the mandatory form leaves that
  // column empty.
  PlanForm form;
  form.ftp_code = kHostile;
  // The statement puts its own ** around the name, so the literal begins and ends with two pairs.
  // Only the outer pair may be removed on the receiving side.
  form.cname = "**" + kHostileChinese + "**";  // marks of the document's own stay
  const Row row = database.Run(PlanOf(form.Lines()).statement);
  ExpectRow(row, {{"f_ftp_id", kHostile}, {"f_cname", "**" + kHostileChinese + "**"}, {"f_ftp_sign", "1"}});
}

TEST_F(SqlRoundTripTest, HostileSampleTextComesBackExactly) {
  SampleForm form;
  for (std::string* field : {&form.cname, &form.ename, &form.unit, &form.units, &form.foreign, &form.purpose,
                             &form.scope, &form.situation, &form.remark}) {
    *field = kHostile;
  }
  // The number comes back with a blank after GSB, since reading it adds one; the rest must be
  // unchanged.
  form.copied = "GSB" + kHostileChinese;
  const Row row = database.Run(SampleOf(form.Lines()).statement);
  // Class, department and end year come from unchanged entries and must still be in their own
  // columns between the hostile ones.
  ExpectRow(row, {{"f_cname", kHostile},
                  {"f_ename", kHostile},
                  {"f_art_unit", kHostile},
                  {"f_draft_unit", kHostile},
                  {"f_intc_name", kHostile},
                  {"f_orderc", kHostile},
                  {"f_bound", kHostile},
                  {"f_conci", kHostile},
                  {"f_remark", kHostile},
                  {"f_devel_sample", "GSB " + kHostileChinese},
                  {"f_sample_type_id", "03"},
                  {"f_branch", "102"},
                  {"f_end_Year", "2008"},
                  {"f_writ_id", "#F_WRIT_ID"}});
}

}  // namespace
}  // namespace tessaly
