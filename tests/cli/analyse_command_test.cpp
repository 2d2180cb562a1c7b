// The analyse command as a user runs it: the tessaly program on a converted text.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/temp_dir.h"
#include "tests/support/template_fixture.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::JoinCrLf;
using test::PlanForm;
using test::ReadFileBytes;
using test::TempDir;

// Holds what one run left behind; a last piece of output without a line end is not in the lines.
struct Outcome {
  int status;
  std::vector<std::string> out;  // UTF-8 lines
  std::string err;
};

class AnalyseCommandTest : public ::testing::Test {
 protected:
  // Must stay before the text path, which is built from it when the fixture is created.
  TempDir dir;
  std::filesystem::path text = dir.Path() / "x建议书.doc100200.txt";  // UTF-8 file names

  void SetUp() override {
    dir.Write("branch.txt", JoinCrLf({Gbk("102 工业和信息化部")}));
    dir.Write("AddList.Txt", JoinCrLf({Gbk("/docs/x建议书.doc"), Gbk("/docs/x草案.doc")}));
  }

  // Runs the program through the shell and waits for its end. The arguments go into the command as
  // they stand, so callers put single quotes around their paths, and a path must not hold such a
  // quote itself.
  Outcome Run(const std::string& arguments) {
    const auto err_file = dir.Path() / "stderr.txt";
    // The pipe carries only standard output, so the errors go to a file.
    const std::string command = std::string(TESSALY_EXECUTABLE) + " analyse -C '" + dir.Path().string() + "' " +
                                arguments + " 2>'" + err_file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    // Closing the pipe waits for the program, so the error file is complete when the next line
    // reads it.
    const int status = pclose(pipe);
    Outcome outcome{WEXITSTATUS(status), {}, ReadFileBytes(err_file)};
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
      outcome.out.push_back(output.substr(start, end - start));
    }
    return outcome;
  }
};

TEST_F(AnalyseCommandTest, PrintsTheInformationLinesAndTheStatementLast) {
  PlanForm form;
  // The quote shows the whole way of a value: doubled once by normalising, it stands in the
  // statement as a valid SQL string.
  form.cname = "O'Brien钢铁";
  dir.Write(text.filename(), JoinCrLf(form.Lines(false)));
  const Outcome outcome = Run("--list '" + (dir.Path() / "AddList.Txt").string() + "' '" + text.string() + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  ASSERT_EQ(outcome.out.size(), 2u);
  EXPECT_EQ(outcome.out[0], "           OK!文件格式正确！");
  EXPECT_TRUE(outcome.out[1].starts_with("insert into t_item_Plan_temp(")) << outcome.out[1];
  EXPECT_NE(outcome.out[1].find("'**O''Brien钢铁**'"), std::string::npos);  // normalised: the quote doubled
  EXPECT_TRUE(outcome.out[1].ends_with("'#F_WRIT_ID','~~draft1.doc~~')")) << outcome.out[1];
}

// Findings are a result of their own: they go to standard output and give status 1, while a file
// that cannot be found gives 2.
TEST_F(AnalyseCommandTest, TextThatIsNoTemplateExitsWithOne) {
  dir.Write(text.filename(), JoinCrLf({Gbk("申请书")}));
  const Outcome outcome = Run("'" + text.string() + "'");
  EXPECT_EQ(outcome.status, 1);
  ASSERT_EQ(outcome.out.size(), 4u);
  EXPECT_EQ(outcome.out[1], "    文件头需要包含(强制、推荐、指导、样品)其中一种字样!");
  EXPECT_EQ(outcome.out[3], "checkWordName");
}

TEST_F(AnalyseCommandTest, MissingFilesExitWithTwoNamingTheFile) {
  const Outcome missing_text = Run("'" + (dir.Path() / "none.txt").string() + "'");
  EXPECT_EQ(missing_text.status, 2);
  EXPECT_NE(missing_text.err.find("none.txt"), std::string::npos) << missing_text.err;
  // A good text is written first, so that the list is the only file missing in the second run.
  dir.Write(text.filename(), JoinCrLf(PlanForm{}.Lines(false)));
  const Outcome missing_list = Run("--list '" + (dir.Path() / "nolist.Txt").string() + "' '" + text.string() + "'");
  EXPECT_EQ(missing_list.status, 2);
  EXPECT_NE(missing_list.err.find("nolist.Txt"), std::string::npos) << missing_list.err;
}

}  // namespace
}  // namespace tessaly
