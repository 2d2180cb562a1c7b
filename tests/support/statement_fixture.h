#pragma once
// A working folder with a department list, a submission list with a proposal and its
// drafts, and the statement builders run on template texts of that proposal.

#include <ostream>
#include <string>
#include <vector>

#include "form/analysis_result.h"
#include "form/template_text.h"
#include "presentation/document_lines.h"
#include "statements/plan_statement.h"
#include "statements/sample_statement.h"
#include "statements/statement_inputs.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"
#include "text/normalise.h"

namespace tessaly {

// Readable outcomes in failure messages.
inline void PrintTo(AnalysisOutcome outcome, std::ostream* out) {
  static const char* const kNames[] = {"statement", "header rejected", "check failed", "conversion error",
                                       "statement refused"};
  *out << kNames[static_cast<int>(outcome)];
}

inline void PrintTo(const AnalysisResult& result, std::ostream* out) {
  PrintTo(result.outcome, out);
  if (!result.statement.empty()) *out << ": " << result.statement;
}

}  // namespace tessaly

namespace tessaly::test {

// A value as the normalised text holds it.
inline std::string N(const std::string& utf8) { return NormaliseLine(Gbk(utf8)); }

struct StatementFixture {
  TempDir dir;
  RecordingUi ui;
  std::filesystem::path department_list =
      dir.Write("branch.txt", JoinCrLf({Gbk("102 工业和信息化部"), Gbk("604 中国钢铁工业协会")}));
  std::vector<std::filesystem::path> items = {"/docs/a草案.doc", "/docs/x建议书.doc", "/docs/x草案.doc"};
  StatementInputs inputs{department_list, items};
  // The name the run gives the template text file of /docs/x建议书.doc.
  std::string text_file_name = "x" + Gbk("建议书.doc") + "100200.txt";
  // The required fields' values as the builders read them.
  std::vector<FieldValue> read;

  // The builders' results; `ui` shows their notes as the information list does.
  AnalysisResult PlanOf(const std::vector<std::string>& lines) {
    TemplateText text(lines);
    return Shown(BuildPlanSql(text, text_file_name, inputs, read));
  }
  AnalysisResult SampleOf(const std::vector<std::string>& lines) {
    TemplateText text(lines);
    return Shown(BuildSampleSql(text, inputs, read));
  }
  AnalysisResult Shown(AnalysisResult result) {
    PresentNotes(result.notes, ui);
    return result;
  }
};

}  // namespace tessaly::test
