// Every field read the same way on every form kind and in every split of its label:
// the analysis as the run makes it, findings compared byte for byte and each column
// of the statement as a real SQL engine stores it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/form_fields.h"
#include "tests/support/staging_database.h"
#include "tests/support/statement_fixture.h"
#include "tests/support/template_fixture.h"
#include "workflow/analysis.h"

namespace tessaly {
namespace {

using test::PlanForm;
using test::SampleForm;
using Lines = std::vector<std::string>;

struct Kind {
  const char* name;
  FormKind kind;
  const char* header;  // UTF-8; none for the sample form
};

const Kind kKinds[] = {
    {"强制", FormKind::kMandatory, "强制性国家标准项目建议书"},
    {"推荐", FormKind::kRecommended, "推荐性国家标准项目建议书"},
    {"指导", FormKind::kGuidance, "指导性技术文件项目建议书"},
    {"样品", FormKind::kSample, nullptr},
};

// The ways the forms and the pages break "技术归口单位".
const Lines kUnitSplits[] = {{"技术归口单位"}, {"技术归口", "单位"}, {"技", "术", "归", "口", "单", "位"}};

// One form of each kind, changed by the case.
struct Forms {
  PlanForm plan;
  SampleForm sample;
};

Forms FormsOf(const Kind& kind) {
  Forms forms;
  if (kind.header != nullptr) forms.plan.header = kind.header;
  if (kind.kind == FormKind::kGuidance) {  // the guidance form asks for adoption before drafting or revision
    forms.plan.new_option = "1 制定";
    forms.plan.revision_option = "0 修订";
    // Its revised numbers are read up to the adoption, which this form prints above:
    // up to the end of the text, where the unfilled remarks keep them from counting.
    forms.plan.revised = "";
    forms.plan.remark = "???";
    forms.plan.ics = "01.040.01; 03.120.10";  // two codes at most
  }
  return forms;
}

Lines LinesOf(const Kind& kind, const Forms& forms) {
  return kind.kind == FormKind::kSample ? forms.sample.Lines() : forms.plan.Lines();
}

class FieldTableTest : public ::testing::Test, protected test::StatementFixture {
 protected:
  struct Outcome {
    AnalysisResult result;
    Lines findings;  // UTF-8, without their numbers
    test::Row row;   // the statement's row, when there is one
  };

  Outcome Analyse(const Lines& lines) {
    TemplateText text(lines);
    Outcome outcome{AnalyseDocText(text, text_file_name, inputs), {}, {}};
    for (const DocumentNote& note : outcome.result.notes) {
      if (const auto* finding = std::get_if<Finding>(&note)) outcome.findings.push_back(GbkToUtf8Lossy(finding->text));
    }
    if (outcome.result.outcome == AnalysisOutcome::kStatement) {
      test::StagingDatabase database;
      outcome.row = database.Run(outcome.result.statement);
    }
    return outcome;
  }
};

std::string Repeated(const std::string& utf8, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += utf8;
  return text;
}

// The committee and the technical unit: their length limits, the rule that wants one
// of them and not both, and the unit's column.
TEST_F(FieldTableTest, CommitteeAndUnitOnEveryKindInEverySplit) {
  const std::string unit_too_long = "技术归口单位名称过长，请重新输入;";
  const std::string committee_too_long = "技术委员会名称过长，请重新输入;";
  const std::string one_of = "技术委员会和技术归口单位必须填写其中之一;";
  const std::string not_both = "技术委员会和技术归口单位不能同时填写;";
  const std::string committee = "全国钢标准化技术委员会";
  const struct {
    const char* what;
    std::string committee;
    std::string unit;
    Lines plan_findings;
    Lines sample_findings;
    std::string art_unit;  // when there is a statement
  } cases[] = {
      {"unit too long", "???", Repeated("钢", 76), {unit_too_long}, {unit_too_long}, ""},
      {"unit at its limit", "???", Repeated("钢", 75), {}, {}, Repeated("钢", 75)},
      {"committee too long", Repeated("委", 76), "???", {committee_too_long}, {committee_too_long}, ""},
      {"committee too long beside a unit", Repeated("委", 76), "钢协", {not_both}, {}, "钢协"},
      {"both unfilled", "???", "???", {one_of}, {one_of}, ""},
      {"both empty", "", "", {one_of}, {one_of}, ""},
      {"both filled", committee, "钢协", {not_both}, {}, "钢协"},
      {"committee only", committee, "", {}, {}, committee},
      {"unit only", "???", "钢协", {}, {}, "钢协"},
      {"unit between empty lines", "???", "\n钢协\n", {}, {}, "钢协"},
      {"unit over two lines", "", "钢铁\n协会", {}, {}, "钢铁协会"},
  };
  for (const Kind& kind : kKinds) {
    for (const Lines& split : kUnitSplits) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kind.name) + ", " + split.front() + ", " + c.what);
        Forms forms = FormsOf(kind);
        forms.plan.unit_label = forms.sample.unit_label = split;
        forms.plan.committee = forms.sample.committee = c.committee;
        forms.plan.unit = forms.sample.unit = c.unit;
        const Outcome outcome = Analyse(LinesOf(kind, forms));
        const Lines& expected = kind.kind == FormKind::kSample ? c.sample_findings : c.plan_findings;
        EXPECT_EQ(outcome.findings, expected);
        if (!expected.empty()) continue;
        ASSERT_EQ(outcome.result.outcome, AnalysisOutcome::kStatement);
        EXPECT_EQ(outcome.row.at("f_art_unit"), Gbk(c.art_unit));
      }
    }
  }
}

// Each field with a length limit, on each kind that measures it: one byte over the
// limit is its one finding, at the limit the value reaches its own column whole.
TEST_F(FieldTableTest, EveryLimitOnEveryKindAndEveryColumnFromTheTable) {
  using PlanEntry = std::string PlanForm::*;
  using SampleEntry = std::string SampleForm::*;
  const struct {
    FormField field;
    PlanEntry plan;
    SampleEntry sample;
  } entries[] = {
      {FormField::kChineseName, &PlanForm::cname, &SampleForm::cname},
      {FormField::kEnglishName, &PlanForm::ename, &SampleForm::ename},
      {FormField::kTechnicalUnit, &PlanForm::unit, &SampleForm::unit},
      {FormField::kDraftingUnits, &PlanForm::draft_units, nullptr},
      {FormField::kAdoptedName, &PlanForm::intc_cname, nullptr},
      {FormField::kPurpose, &PlanForm::purpose, &SampleForm::purpose},
      {FormField::kScope, &PlanForm::scope, &SampleForm::scope},
      {FormField::kMandatoryReasons, &PlanForm::reasons, nullptr},
      {FormField::kLegalRelation, &PlanForm::legal, &SampleForm::legal},
      {FormField::kProducts, &PlanForm::products, nullptr},
      {FormField::kSituation, &PlanForm::situation, &SampleForm::situation},
      {FormField::kBudget, &PlanForm::budget, nullptr},
      {FormField::kRemarks, &PlanForm::remark, &SampleForm::remark},
  };
  for (const Kind& kind : kKinds) {
    for (const auto& entry : entries) {
      const FieldRow& row = RowOf(entry.field);
      const bool sample = kind.kind == FormKind::kSample;
      if ((row.limit.measured & KindBit(kind.kind)) == 0 || (sample && entry.sample == nullptr)) continue;
      SCOPED_TRACE(std::string(kind.name) + ", " + GbkToUtf8Lossy(row.limit.too_long));
      for (const std::size_t bytes : {row.limit.bytes + 1, row.limit.bytes}) {
        Forms forms = FormsOf(kind);
        if (entry.field == FormField::kTechnicalUnit) forms.plan.committee = forms.sample.committee = "???";
        const std::string value(bytes, 'a');
        if (sample) {
          forms.sample.*entry.sample = value;
        } else {
          forms.plan.*entry.plan = value;
        }
        const Outcome outcome = Analyse(LinesOf(kind, forms));
        if (bytes > row.limit.bytes) {
          EXPECT_EQ(outcome.findings, Lines{GbkToUtf8Lossy(row.limit.too_long) + ";"});
          continue;
        }
        ASSERT_EQ(outcome.result.outcome, AnalysisOutcome::kStatement);
        EXPECT_EQ(outcome.row.at(std::string(sample ? row.sample_column : row.plan_column)), value);
      }
    }
  }
}

// Choices and codes the statement must carry: what the form holds never becomes
// empty or "0" while the check passes, however many empty lines stand before it.
TEST_F(FieldTableTest, ChoicesReachTheirColumnsOrTheStatementIsRefused) {
  const struct {
    const char* what;
    std::function<void(Forms&)> change;
    const char* column;
    std::string value;  // UTF-8
    Lines findings;     // when refused
  } cases[] = {
      {"fast track", [](Forms&) {}, "f_ftp_sign", "1", {}},
      {"fast track after an empty line", [](Forms& f) { f.plan.ftp = "\n1 FTP"; }, "f_ftp_sign", "1", {}},
      {"fast track code after an empty line", [](Forms& f) { f.plan.ftp_code = "\nB"; }, "f_ftp_id", "B", {}},
      {"fast track not taken", [](Forms& f) { f.plan.ftp = "0 FTP"; }, "f_ftp_sign", "0", {}},
      {"category after an empty line", [](Forms& f) { f.plan.category = "\n产品"; }, "f_type_sign", "产品", {}},
      {"drafting units after an empty line",
       [](Forms& f) { f.plan.draft_units = "\n\n研究院"; },
       "f_draft_unit",
       "研究院",
       {}},
      {"completion after an empty line", [](Forms& f) { f.plan.completion = "\n2008年"; }, "f_end_Year", "2008", {}},
      {"start year after an empty line", [](Forms& f) { f.plan.start = "\n2006年"; }, "f_end_Year", "2008", {}},
      {"committee after an empty line", [](Forms& f) { f.plan.committee = "\n钢标委"; }, "f_tc", "28", {}},
      {"revision after empty lines",
       [](Forms& f) {
         f.plan.new_option = "\n0 制定";
         f.plan.revision_option = "\n1 修订";
         f.plan.revised = "\nGB/T1234-2000";
       },
       "f_forml_code",
       "X",
       {}},
      {"adoption after an empty line", [](Forms& f) { f.plan.source = "\nISO"; }, "f_intc_name", "ISO", {}},
      {"adopted number after an empty line", [](Forms& f) { f.plan.intc = "\niso 9001"; }, "f_intc", "ISO 9001", {}},
      {"degree after empty lines", [](Forms& f) { f.plan.degree = "\n\n0 IDT\n1 NEQ"; }, "f_adopt_flag", "NEQ", {}},
      {"copy after empty lines",
       [](Forms& f) {
         f.sample.development = "\n0 研制\n\n1 复制";
         f.sample.copied = "\ngsb 03-1234-2005";
       },
       "f_devel_sample",
       "GSB 03-1234-2005",
       {}},
      {"sample class", [](Forms&) {}, "f_sample_type_id", "03", {}},
      {"sample class after an empty line",
       [](Forms& f) { f.sample.sample_class = "\n钢铁"; },
       "f_sample_type_id",
       "03",
       {}},
      {"no sample class chosen", [](Forms& f) { f.sample.sample_class = "请选择"; }, "f_sample_type_id", "", {}},
      {"a sample class without a code",
       [](Forms& f) { f.sample.sample_class = "未列出的类别"; },
       "",
       "",
       {"标样分类号：未能从文档中读出，请检查表格版式;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string column = c.column;
    const bool sample = column.empty() || column.starts_with("f_sample") || column.starts_with("f_devel");
    const Kind& kind = sample ? kKinds[3] : kKinds[1];
    Forms forms = FormsOf(kind);
    c.change(forms);
    const Outcome outcome = Analyse(LinesOf(kind, forms));
    EXPECT_EQ(outcome.findings, c.findings);
    if (!c.findings.empty()) {
      EXPECT_EQ(outcome.result.outcome, AnalysisOutcome::kStatementRefused);
      continue;
    }
    ASSERT_EQ(outcome.result.outcome, AnalysisOutcome::kStatement);
    EXPECT_EQ(outcome.row.at(c.column), Gbk(c.value));
  }
}

// The required-field pass and the legal-relation rule both find a blank relation in
// its three-line label: one problem, one finding.
TEST_F(FieldTableTest, OneFindingForOneProblemOfOneField) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Forms forms = FormsOf(kind);
    forms.plan.legal = forms.sample.legal = "";
    EXPECT_EQ(Analyse(LinesOf(kind, forms)).findings, Lines{"*与有关法律、法规和强制性标准的关系----必须填写;"});
  }
}

}  // namespace
}  // namespace tessaly
