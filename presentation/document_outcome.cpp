/*
 * Reduces a walked proposal's report to a mark, a count of findings, a short label and its lines.
 * OutcomeOf settles the mark and the count first because the label is built from both; the lines
 * come from DocumentLines, so they match what the information list shows.
 */
#include "presentation/document_outcome.h"

#include <algorithm>
#include <variant>

#include "presentation/conversion_text.h"
#include "presentation/document_lines.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

OutcomeMark MarkOf(const DocumentReport& document) {
  const AnalysisResult* result = document.Result();
  // A report without an analysis result shares its mark with an analysis that ended in
  // kConversionError; LabelOf tells them apart where it can.
  if (!result) return OutcomeMark::kConversionFailed;
  switch (result->outcome) {
    case AnalysisOutcome::kStatement:
      return OutcomeMark::kPassed;
    case AnalysisOutcome::kCheckFailed:
      return OutcomeMark::kFindings;
    case AnalysisOutcome::kConversionError:
      return OutcomeMark::kConversionFailed;
    case AnalysisOutcome::kHeaderRejected:
    case AnalysisOutcome::kStatementRefused:
      return OutcomeMark::kRefused;
  }
  return OutcomeMark::kRefused;
}

std::size_t FindingsOf(const DocumentReport& document) {
  const AnalysisResult* result = document.Result();
  if (!result) return 0;
  const DocumentNotes& notes = result->notes;
  // Other notes are skipped: two findings and one refusal count as 2.
  return static_cast<std::size_t>(std::count_if(
      notes.begin(), notes.end(), [](const DocumentNote& note) { return std::holds_alternative<Finding>(note); }));
}

// Why the converter gave no text; nullptr when it gave one.
const ConversionProblem* ConversionProblemOf(const DocumentReport& document) {
  const auto* no_text = std::get_if<Failure>(&document.analysis);
  // A failure with another type of cause gives nullptr too.
  return no_text ? std::get_if<ConversionProblem>(&no_text->cause) : nullptr;
}

std::string LabelOf(const DocumentReport& document, OutcomeMark mark, std::size_t findings) {
  switch (mark) {
    case OutcomeMark::kPassed:
      return Gbk("通过");
    case OutcomeMark::kFindings:
      return std::to_string(findings) + Gbk(" 处错误");
    case OutcomeMark::kConversionFailed:
      // The precise label needs a ConversionProblem. An analysis that ended in kConversionError
      // has none and gets the plain words below.
      if (const auto* problem = ConversionProblemOf(document)) return ConversionProblemLabel(problem->reason);
      return Gbk("转换失败");
    case OutcomeMark::kRefused:
      return Gbk("未生成语句");
  }
  return "";
}

}  // namespace

DocumentOutcome OutcomeOf(const DocumentReport& document) {
  DocumentOutcome outcome;
  outcome.mark = MarkOf(document);
  outcome.findings = FindingsOf(document);
  outcome.label = LabelOf(document, outcome.mark, outcome.findings);
  outcome.lines = DocumentLines(document);
  return outcome;
}

}  // namespace tessaly
