// The pack command as a user runs it: the tessaly executable on a working folder
// that a run without errors left behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "packaging/zip_files.h"
#include "tests/support/gbk_path.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_reader.h"
#include "text/gbk.h"
#include "workflow/workspace.h"

namespace tessaly {
namespace {

using test::MemberNames;
using test::ReadFileBytes;
using test::TempDir;

// The status stays -1 when the command could not be started or did not exit normally, so it
// matches none of the statuses the tests expect.
struct CommandResult {
  int exit_status = -1;
  std::string output;  // standard output and error together
};

// The shell splits the arguments, so paths in them have to go through Quoted. popen reads standard
// output only, hence the redirection of standard error into it.
CommandResult RunTessaly(const std::string& arguments) {
  const std::string command = std::string("'") + TESSALY_EXECUTABLE + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  CommandResult result;
  char buffer[4096];
  // Reads until the pipe is closed, so the process can write all its output before pclose waits
  // for it.
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, count);
  const int status = pclose(pipe);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class PackCommandTest : public ::testing::Test {
 protected:
  // Each test starts from a finished analysis and then spoils or packs it.
  PackCommandTest() { Analyse(); }

  // Leaves the working folder as a run without errors over a draft and a proposal does.
  void Analyse() const {
    Workspace workspace(dir.Path() / "work");
    // An existing folder is no error here, which lets a test call Analyse again to restore the
    // files it removed.
    std::filesystem::create_directory(workspace.WorkDir());
    workspace.List().Insert(dir.Write("docs/标准草案.doc", "draft"));
    workspace.List().Insert(dir.Write("docs/标准建议书.doc", "proposal"));
    test::RecordRun(workspace);
  }

  std::string Quoted(const std::string& relative) const { return "'" + (dir.Path() / relative).string() + "'"; }
  // Pack(Quoted("a.zip")) gives: pack -C '<dir>/work' '<dir>/a.zip'.
  std::string Pack(const std::string& options) const { return "pack -C " + Quoted("work") + " " + options; }
  bool ResultFilesExist() const { return Workspace(dir.Path() / "work").ResultFilesExist(); }

  TempDir dir;
};

TEST_F(PackCommandTest, PacksTheListOfTheLastRun) {
  const auto result = RunTessaly(Pack(Quoted("上传文件.zip")));

  EXPECT_EQ(result.exit_status, 0) << result.output;
  // The draft is packed under a numbered name, while the proposal keeps its own name, in GBK
  // bytes.
  EXPECT_EQ(MemberNames(dir.Path() / "上传文件.zip"),
            (std::vector<std::string>{"draft0.doc", Gbk("标准建议书.doc"), "sqlcommand.sql"}));
  // Successful packing uses up the result files; a refusal leaves them for another try.
  EXPECT_FALSE(ResultFilesExist());
}

TEST_F(PackCommandTest, RefusesUnusablePathsUpFront) {
  // Makes the second case meet an existing file; the first is refused for its name alone.
  dir.Write("上传文件.zip", "an earlier archive");
  const struct {
    const char* archive;
    const char* message;
  } cases[] = {
      {"batch.zip", "must contain \"上传文件\""},
      {"上传文件.zip", "pass --force to replace it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const auto result = RunTessaly(Pack(Quoted(c.archive)));

    // Unusable arguments end with 2, packing that is refused for the state of the files with 1.
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_TRUE(ResultFilesExist());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "batch.zip"));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "上传文件.zip"), "an earlier archive");
}

TEST_F(PackCommandTest, ForceReplacesAnExistingArchive) {
  const auto earlier = dir.Write("earlier.txt", "an earlier member");
  // A real archive with one member, so the count of three below shows that it was replaced and not
  // kept or added to.
  ASSERT_EQ(ZipFiles(dir.Path() / "上传文件.zip", {{"sqlcommand.sql", earlier}}), std::nullopt);

  const auto result = RunTessaly(Pack("--force " + Quoted("上传文件.zip")));

  EXPECT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(MemberNames(dir.Path() / "上传文件.zip").size(), 3u);
}

TEST_F(PackCommandTest, RefusedPackingExitsWithOne) {
  const struct {
    const char* what;
    const char* remove;
    const char* message;
  } cases[] = {
      {"no analysis", "work/AddList.Txt", "请先进行文档分析"},
      {"document gone", "docs/标准草案.doc", "不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before removed a file: without a new analysis, the second case would still lack
    // AddList.Txt and get the first case's message.
    Analyse();
    std::filesystem::remove(dir.Path() / c.remove);

    const auto result = RunTessaly(Pack(Quoted("上传文件.zip")));

    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "上传文件.zip"));
  }
}

// A last run that walked no documents: packing says so as a run with nothing listed does.
TEST_F(PackCommandTest, ALastRunThatWalkedNothingLeavesNothingToPack) {
  // The list is emptied, not deleted: a missing one would ask for an analysis first.
  std::filesystem::resize_file(dir.Path() / "work/AddList.Txt", 0);

  const auto result = RunTessaly(Pack(Quoted("上传文件.zip")));

  EXPECT_EQ(result.exit_status, 1);
  // Compares the whole output, so any further line on either stream fails the test.
  EXPECT_EQ(result.output, "Information:  没有任何文件需要处理打包!\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "上传文件.zip"));
}

}  // namespace
}  // namespace tessaly
