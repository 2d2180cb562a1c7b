/*
 * Checks how converter failures appear in the JSON report of a run. ListFailing puts documents in
 * the workspace and registers the matching failure in the scripted converter, so it has to be
 * called before Run, which passes both through RunShown and turns the result into JSON. One test
 * expects a failure on each document, the other a failure of the run as a whole with no document
 * entries.
 */
#include "app/cli/json_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "presentation/shown_jobs.h"
#include "tests/support/scripted_converter.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly::cli {
namespace {

using json = nlohmann::ordered_json;

// A run whose proposals the converter could not convert, each for its own reason, as
// `tessaly run --json` reports it.
class JsonFailureTest : public ::testing::Test {
 protected:
  // Lists a proposal with its draft, converted as `reason` says; returns its path.
  std::string ListFailing(const std::string& stem, ConversionReason reason) {
    std::string proposal = PathText(dir.Write("docs/" + stem + "建议书.doc", "doc"));
    workspace.List().Insert(GbkPath(proposal));
    workspace.List().Insert(dir.Write("docs/" + stem + "草案.doc", "doc"));
    // Keyed by the same path text that is returned, so a test can look for that path in the
    // report.
    converter.failures[proposal] = reason;
    return proposal;
  }
  json Run() {
    const RunReport report = RunShown(workspace, converter, ui);
    return RunJson(report, workspace, std::nullopt, ui, 1);
  }

  test::TempDir dir;
  Workspace workspace{dir.Path()};
  test::ScriptedConverter converter;
  std::ostringstream out, err;
  ConsoleUi ui{out, err, ConsoleOptions{.quiet = true}};
};

TEST_F(JsonFailureTest, EachDocumentNamesWhyItGaveNoText) {
  const std::string timed_out = ListFailing("A", ConversionReason::kTimeout);
  const std::string not_word = ListFailing("B", ConversionReason::kNotWordDocument);
  const json report = Run();
  // Four files are listed, but a proposal and its draft share one entry: two pairs give two
  // documents, in the order listed.
  ASSERT_EQ(report["documents"].size(), 2u);
  EXPECT_EQ(report["documents"][0]["result"], "not_converted");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments;
  // ordered_json compares the order of the keys too.
  EXPECT_EQ(report["documents"][0]["failure"],
            (json{{"kind", "timeout"}, {"path", GbkToUtf8Lossy(timed_out)}, {"reason", "文档转换超时，已中止"}}));
  EXPECT_EQ(report["documents"][1]["failure"], (json{{"kind", "not_word_document"},
                                                     {"path", GbkToUtf8Lossy(not_word)},
                                                     {"reason", "不是 Word 97-2003 文档（.doc），或文件已损坏"}}));
  // The documents had errors, but nothing stopped the run.
  EXPECT_EQ(report["outcome"], "failed");
  EXPECT_EQ(report["failure"], nullptr);
}

TEST_F(JsonFailureTest, AConverterThatDidNotStartIsTheRunsFailure) {
  // This timeout must not show up in the report, because the converter does not even start.
  ListFailing("A", ConversionReason::kTimeout);
  converter.can_connect = false;
  converter.start_failure = EngineMissing{"/usr/lib/libreoffice/program"};
  const json report = Run();
  EXPECT_EQ(report["outcome"], "cannot_start");
  EXPECT_TRUE(report["documents"].empty());
  EXPECT_EQ(report["failure"], (json{{"kind", "engine_missing"},
                                     {"path", "/usr/lib/libreoffice/program"},
                                     {"reason",
                                      "没有找到办公软件 LibreOffice Writer：/usr/lib/libreoffice/program\n\n"
                                      "请先安装它（sudo apt install libreoffice-writer），然后再进行上报文档处理。"}}));
}

}  // namespace
}  // namespace tessaly::cli
