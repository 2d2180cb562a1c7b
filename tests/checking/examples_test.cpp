// The bundled example batch under examples/: every template text is checked the way
// the processing run checks it (normalised, against examples/branch.txt). The passing
// examples must stay clean and the failing ones must draw exactly their messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "checking/check_run.h"
#include "form/submission_list.h"
#include "form/template_text.h"
#include "tests/support/recording_ui.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/normalise.h"
#include "workflow/analysis.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Yields an empty path when the environment variable is unset. The fixture tests for that empty
// path before a test body runs, so the bodies can append to the result without testing it again.
fs::path ExamplesDir() {
  const char* source = std::getenv("TESSALY_SOURCE_DIR");
  return source == nullptr ? fs::path() : fs::path(source) / "examples";
}

// The information lines each example draws, keyed by the text's file name; an empty
// list means the example passes.
const std::map<std::string, Lines>& ExpectedLines() {
  // Built on the first call and then returned by reference, so loops over it share one map. The
  // map orders the names by their bytes, which makes the order of iteration the same in each run.
  static const std::map<std::string, Lines> expected = {
      {"电动自行车用锂离子蓄电池安全要求建议书.txt", {}},
      {"智能电表通信协议建议书.txt", {}},
      {"智能制造数字孪生框架指南建议书.txt", {}},
      {"低合金钢光谱分析标准样品建议书.txt", {}},
      {"家用燃气快速热水器安全要求建议书.txt",
       {" 1:  *起草单位----必须填写;", " 2:  *与有关法律、法规和强制性标准的关系----必须填写;"}},
      {"电动汽车充电通信协议建议书.txt",
       {" 1:  选择采用快速程序，必须填写快速程序代码;",
        " 2:  被修订标准号 GB/T 27930-20 输入有误:“-”后应是四位年代号！;"}},
      {"铁矿石化学分析标准样品建议书.txt",
       {" 1:  被复制标样号: GSB 03-2143-08 输入格式有误:GSB **-****-****;",
        " 2:  输入有误：*计划起始年应小于完成年限;"}},
      {"工业互联网平台选型指南建议书.txt",
       {" 1:  填写主管部门时，按下发模板所带帮助文件中的主管部门名称填写;",
        " 2:  ics分类号:  .   .  ;35.240.50 输入错误:请按顺序填写;"}},
  };
  return expected;
}

// Gathers the names in a set, so the unspecified order in which a directory is read cannot affect
// a comparison. A folder that does not exist makes the iterator throw, which fails the test.
std::set<std::string> FileNamesIn(const fs::path& folder, const std::string& ending) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The size test has to come first: for a name shorter than the ending, the unsigned
    // subtraction would wrap to a huge position. For "a.txt" and ".txt" the comparison starts at
    // byte 1.
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      names.insert(name);
  }
  return names;
}

class ExampleBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running at all.
    if (ExamplesDir().empty()) GTEST_SKIP() << "TESSALY_SOURCE_DIR is not set";
  }
};

TEST_F(ExampleBatch, EveryTemplateTextHasItsExpectedOutcome) {
  std::set<std::string> listed;
  for (const auto& [name, lines] : ExpectedLines()) listed.insert(name);
  // Comparing whole sets works in both directions: a text added without an entry in the table
  // fails, and so does an entry whose text is gone.
  EXPECT_EQ(FileNamesIn(ExamplesDir() / "texts", ".txt"), listed);
}

TEST_F(ExampleBatch, ChecksDrawExactlyTheExpectedLines) {
  for (const auto& [name, expected_utf8] : ExpectedLines()) {
    SCOPED_TRACE(name);
    const TemplateText raw = TemplateText::Load(ExamplesDir() / "texts" / name);
    TemplateText text(NormaliseLines(raw.Lines()));
    const TemplateCheck check = CheckTemplate(text, ExamplesDir() / "branch.txt");
    const test::RecordingUi ui = test::ShownNotes(check.notes);

    Lines expected;
    for (const auto& line : expected_utf8) expected.push_back(Gbk(line));
    Lines shown;
    for (const auto& line : ui.information) shown.push_back(GbkToUtf8Lossy(line));
    // The messages are compared as GBK bytes. The UTF-8 copy in "shown" serves only to make a
    // failure readable.
    EXPECT_EQ(ui.information, expected) << "shown:\n" << ::testing::PrintToString(shown);
    EXPECT_EQ(check.passed, expected.empty());
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(ExampleBatch, PassingExamplesCoverEveryDocumentKind) {
  std::set<std::string> kinds;
  for (const auto& [name, expected] : ExpectedLines()) {
    if (!expected.empty()) continue;
    const std::string header = TemplateText::Load(ExamplesDir() / "texts" / name).Header();
    // The header holds GBK bytes, so the search text is converted, while the set keeps the UTF-8
    // literal that the final comparison uses.
    for (const char* kind : {"强制", "推荐", "指导", "样品"})
      if (header.find(Gbk(kind)) != std::string::npos) kinds.insert(kind);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"强制", "推荐", "指导", "样品"}));
}

// The passing examples, listed with their drafts as a run lists them, build exactly the
// statements of examples/SQLCommand.SQL, line for line in list order.
TEST_F(ExampleBatch, PassingExamplesBuildTheCommittedStatements) {
  SubmissionList list;
  for (const auto& [name, expected] : ExpectedLines()) {
    if (!expected.empty()) continue;
    // Lengths here are UTF-8 bytes: the ending takes 13, nine for its three characters and four
    // for ".txt".
    const std::string stem = name.substr(0, name.size() - std::string("建议书.txt").size());
    list.Insert("/批次/" + stem + "建议书.doc");
    list.Insert("/批次/" + stem + "草案.doc");
  }
  Lines statements;
  for (const auto& item : list.Items()) {
    const std::string file_name = FileNameText(item);
    // The list holds proposals and drafts alike. Drafts are passed over here but still reach the
    // analysis through list.Items().
    if (file_name.find(Gbk("建议书.doc")) == std::string::npos) continue;
    // The four bytes dropped are ".doc", one byte each in GBK too. The stem keeps 建议书, so adding
    // ".txt" gives the name of the text file.
    const std::string stem = GbkToUtf8Lossy(file_name.substr(0, file_name.size() - 4));
    TemplateText text(NormaliseLines(TemplateText::Load(ExamplesDir() / "texts" / (stem + ".txt")).Lines()));
    const auto result = AnalyseDocText(text, file_name + "100200.txt", {ExamplesDir() / "branch.txt", list.Items()});
    EXPECT_EQ(result.outcome, AnalysisOutcome::kStatement) << stem;
    statements.push_back(result.statement);
  }
  EXPECT_EQ(statements, ReadLines(ExamplesDir() / "SQLCommand.SQL"));
}

// The processing run admits a proposal only together with a draft of the same stem.
TEST_F(ExampleBatch, EveryProposalFormHasItsDraft) {
  const std::string proposal = "建议书.form";
  const auto forms = FileNamesIn(ExamplesDir() / "forms", ".form");
  for (const auto& name : FileNamesIn(ExamplesDir() / "forms", proposal)) {
    // "X建议书.form" asks for "X草案.form" in the same folder.
    const std::string draft = name.substr(0, name.size() - proposal.size()) + "草案.form";
    EXPECT_TRUE(forms.count(draft)) << draft;
  }
}

}  // namespace
}  // namespace tessaly
