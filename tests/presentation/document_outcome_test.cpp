/*
 * Checks how OutcomeOf sums up one processed proposal as a mark, a count of findings, a short
 * label and the lines to show. A report holds either an analysis result or the failure that left
 * the proposal without text, and the two helpers build one of each sort. The result is compared
 * field by field, with the label and lines turned into UTF-8 first.
 */
#include "presentation/document_outcome.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

struct Case {
  const char* what;
  DocumentReport document;
  OutcomeMark mark;
  // Counts the numbered findings only, not every note of the result.
  std::size_t findings;
  const char* label;               // UTF-8
  std::vector<std::string> lines;  // UTF-8
};

// Takes the result by value and moves it into the report, so each table row can build its result
// in place.
DocumentReport Analysed(AnalysisResult result) { return {"/d/a建议书.doc", Gbk("强制"), std::move(result)}; }

// A proposal the converter gave no text for.
DocumentReport NotConverted(ConversionReason reason) {
  // The same path serves as the report's document, the failure's file and the problem's path. A
  // row where these differ has to write its report out in full.
  const std::filesystem::path path = "/d/a建议书.doc";
  return {path, "", Failure{FailureKind::kNoTemplateText, path, "", {}, ConversionProblem{reason, path}}};
}

std::vector<std::string> Utf8(const std::vector<std::string>& gbk_lines) {
  std::vector<std::string> lines;
  lines.reserve(gbk_lines.size());
  for (const auto& line : gbk_lines) lines.push_back(GbkToUtf8Lossy(line));
  return lines;
}

// Each way a proposal can come out, with its mark, its label and the lines the
// information list shows for it; a box shown during the run is not among the lines.
TEST(OutcomeOf, EachWayAProposalEndsHasItsMarkLabelAndLines) {
  const std::string old = Gbk("您使用的为旧模版，请您重新下载模板！");
  // The failed check carries three notes but counts 2, because the old template notice is a box
  // and not a finding, and the label becomes "2 处错误". A rejected header and a builder's refusal
  // share mark and label and differ only in their lines. kConversionFailed is reached both from an
  // analysis result and from a failure. The label of a failure adds a short reason where there is
  // one. kUnknown has none, so its label stays bare while its line repeats the general words.
  const Case cases[] = {
      {"statement",
       Analysed(AnalysisResult::Statement("insert")),
       OutcomeMark::kPassed,
       0,
       "通过",
       {"           OK!文件格式正确！"}},
      {"check failed, its numbered findings counted",
       Analysed(AnalysisResult::Without(
           AnalysisOutcome::kCheckFailed,
           {Finding{1, Gbk("*项目名称----必须填写;")}, Finding{2, old + ";"}, OldTemplateNotice{old}})),
       OutcomeMark::kFindings,
       2,
       "2 处错误",
       {" 1:  *项目名称----必须填写;", " 2:  您使用的为旧模版，请您重新下载模板！;"}},
      {"header rejected",
       Analysed(AnalysisResult::Without(AnalysisOutcome::kHeaderRejected)),
       OutcomeMark::kRefused,
       0,
       "未生成语句",
       {"    不符合申报文件格式", "    文件头需要包含(强制、推荐、指导、样品)其中一种字样!",
        "    请从列表中删除此文件。"}},
      {"refused by a builder",
       Analysed(
           AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {Refusal{RefusalReason::kStartYearNotNumber}})),
       OutcomeMark::kRefused,
       0,
       "未生成语句",
       {"           OK!文件格式正确！", "*计划起始年输入有误:不是数字;"}},
      {"text ended too early",
       Analysed(AnalysisResult::Without(AnalysisOutcome::kConversionError)),
       OutcomeMark::kConversionFailed,
       0,
       "转换失败",
       {"           OK!文件格式正确！", "文件转换错误:word程序版本有问题;"}},
      {"no text at all",
       {"/d/a建议书.doc", "",
        Failure{FailureKind::kNoTemplateText,
                "/d/a建议书.doc",
                "",
                {},
                ConversionProblem{ConversionReason::kNoTextWritten, "/d/a建议书.doc100200.txt"}}},
       OutcomeMark::kConversionFailed,
       0,
       "转换失败：没有生成文本",
       {"    文档转换失败：没有生成文本文件 /d/a建议书.doc100200.txt"}},
      {"timed out",
       NotConverted(ConversionReason::kTimeout),
       OutcomeMark::kConversionFailed,
       0,
       "转换失败：超时",
       {"    文档转换失败：文档转换超时，已中止"}},
      {"no Word document",
       NotConverted(ConversionReason::kNotWordDocument),
       OutcomeMark::kConversionFailed,
       0,
       "转换失败：不是 Word 文档",
       {"    文档转换失败：不是 Word 97-2003 文档（.doc），或文件已损坏"}},
      {"a reason the helper did not explain",
       NotConverted(ConversionReason::kUnknown),
       OutcomeMark::kConversionFailed,
       0,
       "转换失败",
       {"    文档转换失败：文档转换失败"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const DocumentOutcome outcome = OutcomeOf(each.document);
    // The mark is checked apart from the label, since several labels share one mark: "转换失败：超时" and
    // plain "转换失败" are both kConversionFailed.
    EXPECT_EQ(outcome.mark, each.mark);
    EXPECT_EQ(outcome.findings, each.findings);
    EXPECT_EQ(GbkToUtf8Lossy(outcome.label), each.label);
    EXPECT_EQ(Utf8(outcome.lines), each.lines);
  }
}

}  // namespace
}  // namespace tessaly
