/*
 * Checks what a finished analysis puts before the user: lines in the information list, message
 * boxes and run statuses. An AnalysisResult is shown to a recording interface, and what that
 * interface collected is compared in order with the expected case. Lines and statuses are turned
 * into UTF-8 first, while boxes are compared as they are, in code page 936. A second test checks
 * the single line that each builder refusal turns into.
 */
#include "presentation/document_lines.h"

#include <gtest/gtest.h>

#include "tests/support/recording_ui.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::ShownMessage;

// The encodings differ on purpose: boxes are compared as whole ShownMessage values, kind and text
// together, so their expected text has to be in the code page the interface receives.
struct Case {
  const char* what;
  AnalysisResult result;
  std::vector<std::string> lines;     // UTF-8
  std::vector<ShownMessage> boxes;    // code page 936
  std::vector<std::string> statuses;  // UTF-8
};

std::vector<std::string> Utf8(const std::vector<std::string>& gbk_lines) {
  std::vector<std::string> lines;
  lines.reserve(gbk_lines.size());
  for (const auto& line : gbk_lines) lines.push_back(GbkToUtf8Lossy(line));
  return lines;
}

// The leading spaces are part of the line and are compared too.
const char* const kOk = "           OK!文件格式正确！";

// Every outcome and every kind of note, as the information list, the boxes and the run
// status show them, in order.
TEST(PresentAnalysis, EachOutcomeAndNoteShowsItsLinesAndBoxes) {
  const Finding unread{1, Gbk("*项目名称：未能从文档中读出，请检查表格版式;")};
  const std::string old = Gbk("您使用的为旧模版，请您重新下载模板！");
  // The OK line stays in front when the checks passed but no statement came out, as with a broken
  // conversion or a builder's refusal. It is absent for a rejected header and for failed checks. A
  // finding prints the number it carries, not its position, so Finding 12 reads " 12:  ..."
  // although it is second. An OldTemplateNotice adds a box but no line. A missing department list
  // adds both a line and a status, each with its own punctuation.
  const Case cases[] = {
      {"statement", AnalysisResult::Statement("insert"), {kOk}, {}, {}},
      {"header rejected",
       AnalysisResult::Without(AnalysisOutcome::kHeaderRejected),
       {"    不符合申报文件格式", "    文件头需要包含(强制、推荐、指导、样品)其中一种字样!",
        "    请从列表中删除此文件。"},
       {},
       {}},
      {"check failed, the old template's box after its finding",
       AnalysisResult::Without(AnalysisOutcome::kCheckFailed, {Finding{1, Gbk("*项目名称----必须填写;")},
                                                               Finding{12, old + ";"}, OldTemplateNotice{old}}),
       {" 1:  *项目名称----必须填写;", " 12:  您使用的为旧模版，请您重新下载模板！;"},
       {{MessageKind::kPlain, old}},
       {}},
      {"conversion broken",
       AnalysisResult::Without(AnalysisOutcome::kConversionError),
       {kOk, "文件转换错误:word程序版本有问题;"},
       {{MessageKind::kPlain, Gbk("文件转换错误")}},
       {}},
      {"refused by a builder",
       AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {Refusal{RefusalReason::kStartYearNotNumber}}),
       {kOk, "*计划起始年输入有误:不是数字;"},
       {},
       {}},
      {"department list missing",
       AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {MissingDepartmentList{"/w/branch.txt"}}),
       {kOk, " :  文件不存在:/w/branch.txt;"},
       {},
       {"文件不存在::/w/branch.txt..."}},
      {"fields not read",
       AnalysisResult::Without(AnalysisOutcome::kStatementRefused, {unread}),
       {kOk, " 1:  *项目名称：未能从文档中读出，请检查表格版式;"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::RecordingUi ui = test::ShownAnalysis(c.result);
    EXPECT_EQ(Utf8(ui.information), c.lines);
    EXPECT_EQ(ui.messages, c.boxes);
    EXPECT_EQ(Utf8(ui.status_history), c.statuses);
  }
}

// Each reason a builder refuses reads as its line always has.
TEST(RefusalText, EachRefusalHasItsLine) {
  // Refusals for unwritable characters name the field and repeat the entry unchanged, including a
  // control character or a quote. In these literals the quote or space after \x01 ends the escape,
  // which would otherwise take in any hex digits that followed.
  const std::pair<Refusal, const char*> cases[] = {
      {{RefusalReason::kStartYearNotNumber}, "*计划起始年输入有误:不是数字;"},
      {{RefusalReason::kPeriodNotNumber}, "*完成年限输入有误:不是数字;"},
      {{RefusalReason::kUnwritableCharacters, RefusedEntry::kRevisedStandards, Gbk("GB 1-2000\x01")},
       "被修订标准号:GB 1-2000\x01 输入错误:含有不能写入语句的字符;"},
      {{RefusalReason::kUnwritableCharacters, RefusedEntry::kIcs, Gbk("01.020'")},
       "ics分类号:01.020' 输入错误:含有不能写入语句的字符;"},
  };
  for (const auto& [refusal, line] : cases) EXPECT_EQ(GbkToUtf8Lossy(RefusalText(refusal)), line);
}

}  // namespace
}  // namespace tessaly
