// The run and pack commands under the conditions a careless or unlucky user meets:
// two at once, signals, stale leftovers, inputs offered as the archive, a full disk,
// a read-only document folder and long or odd names.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "packaging/zip_files.h"
#include "tests/cli/cli_process.h"
#include "tests/support/gbk_path.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"
#include "text/file_lock.h"
#include "text/gbk.h"
#include "workflow/workspace.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::CliProcess;
using test::ReadFileBytes;
using test::RunCli;
using test::TempDir;

fs::path Examples() { return fs::path(std::getenv("TESSALY_SOURCE_DIR")) / "examples"; }
const std::string kStem = "智能电表通信协议";

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool ProcessGone(pid_t id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), {});
  return text.empty() || text.find(") Z ") != std::string::npos;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RunCommandTest : public ::testing::Test {
 protected:
  RunCommandTest() {
    for (const char* folder : {"tmp", "out", "work"}) fs::create_directories(dir.Path() / folder);
    fs::copy_file(Examples() / "branch.txt", Work() / "branch.txt");
  }

  fs::path Work() const { return dir.Path() / "work"; }
  fs::path Tmp() const { return dir.Path() / "tmp"; }

  // Copies the example pair into the folder under the stem; returns the proposal and draft.
  std::vector<std::string> ExamplePair(const fs::path& folder, const std::string& stem = kStem) const {
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (const char* ending : {"建议书.doc", "草案.doc"}) {
      const fs::path copy = folder / (stem + ending);
      fs::copy_file(Examples() / "docs" / (kStem + ending), copy);
      paths.push_back(copy);
    }
    return paths;
  }

  // A stand-in helper that never gets ready; it notes its process id.
  void UseHangingHelper() {
    const fs::path helper = dir.Write("hanging-helper.sh", "#!/bin/sh\necho $$ >" + HelperIdFile().string() +
                                                               ".part\nmv " + HelperIdFile().string() + ".part " +
                                                               HelperIdFile().string() + "\nexec sleep 600\n");
    fs::permissions(helper, fs::perms::owner_all);
    environment["TESSALY_CONVERT_HELPER"] = helper;
  }
  fs::path HelperIdFile() const { return dir.Path() / "helper.pid"; }
  // Waits until the stand-in helper has started; its process id.
  pid_t HelperStarted() const {
    for (int waited = 0; waited < 1000 && !fs::exists(HelperIdFile()); ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(HelperIdFile()) ? std::stoi(ReadFileBytes(HelperIdFile())) : 0;
  }

  CliProcess Start(const std::vector<std::string>& arguments) {
    return CliProcess(dir.Path() / "out", Converting(arguments), environment);
  }
  test::CliResult Run(const std::vector<std::string>& arguments) {
    return RunCli(dir.Path() / "out", Converting(arguments), environment);
  }
  // A run converts every document, as these tests need: the texts of the example forms
  // may be kept from earlier runs.
  static std::vector<std::string> Converting(std::vector<std::string> arguments) {
    if (!arguments.empty() && arguments.front() == "run") arguments.insert(arguments.begin() + 1, "--no-cache");
    return arguments;
  }

  void ExpectNothingLeft() const {
    EXPECT_EQ(Entries(Work()), std::vector<std::string>{"branch.txt"});
    EXPECT_EQ(Entries(Tmp()), std::vector<std::string>{});
  }

  TempDir dir;
  std::map<std::string, std::string> environment{{"TMPDIR", (dir.Path() / "tmp").string()}};
};

TEST_F(RunCommandTest, EverySignalEndsTheRunInOrder) {
  UseHangingHelper();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    fs::remove(HelperIdFile());
    const auto pair = ExamplePair(dir.Path() / ("docs" + std::to_string(signal)));
    CliProcess run = Start({"run", "-C", Work(), pair[0], pair[1]});
    const pid_t helper = HelperStarted();
    ASSERT_NE(helper, 0) << run.Errors();

    run.Signal(signal);

    EXPECT_EQ(run.Wait(), 128 + signal) << run.Errors();
    EXPECT_EQ(run.LastLine(), "    ERROR::上报文档处理被中断(" +
                                  std::string(signal == SIGINT    ? "SIGINT"
                                              : signal == SIGTERM ? "SIGTERM"
                                                                  : "SIGHUP") +
                                  ")，未完成!");
    EXPECT_TRUE(ProcessGone(helper));
    ExpectNothingLeft();
  }
}

// The helpers a tessaly process started that still run: their last argument names it.
std::vector<pid_t> HelpersRunningFor(pid_t starter) {
  std::vector<pid_t> helpers;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(file, word, '\0');) words.push_back(word);
    if (words.size() == 4 && words[0].ends_with("tessaly-convert-helper") && words[3] == std::to_string(starter) &&
        !ProcessGone(std::stoi(entry.path().filename()))) {
      helpers.push_back(std::stoi(entry.path().filename()));
    }
  }
  return helpers;
}

int HelpersOf(pid_t starter) { return static_cast<int>(HelpersRunningFor(starter).size()); }

// The processes of the process group `group` that still run, by their program names.
std::vector<std::string> ProcessesOfGroup(pid_t group) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    if (!std::isdigit(static_cast<unsigned char>(entry.path().filename().string().front()))) continue;
    std::ifstream file(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 2));
    std::string state;
    pid_t parent = 0;
    pid_t process_group = 0;
    fields >> state >> parent >> process_group;
    if (process_group == group && state != "Z")
      names.push_back(stat.substr(stat.find('(') + 1, name_end - stat.find('(') - 1));
  }
  return names;
}

// The helper of the run `starter` once it runs, with an office of its own on the public route.
pid_t HelperAtWork(pid_t starter, bool public_route) {
  for (int waited = 0; waited < 600; ++waited) {
    for (const pid_t helper : HelpersRunningFor(starter)) {
      const auto group = ProcessesOfGroup(helper);
      if (!public_route || std::find(group.begin(), group.end(), "soffice.bin") != group.end()) return helper;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

// Killed outright (signal 9), the run or its helper takes its office with it on either
// route, and whatever the office wrote lies in the run's own folders, which the next run
// removes as leftovers of a dead run.
TEST_F(RunCommandTest, AKilledRunOrHelperLeavesNoOfficeRunning) {
  const auto pair = ExamplePair(dir.Path() / "docs");
  for (const bool public_route : {false, true}) {
    for (const bool kill_the_run : {true, false}) {
      SCOPED_TRACE(std::string(public_route ? "public route, " : "in process, ") +
                   (kill_the_run ? "the run killed" : "the helper killed"));
      environment["TESSALY_OFFICE_ROUTE"] = public_route ? "public" : "";
      CliProcess run = Start({"run", "-C", Work(), pair[0], pair[1]});
      const pid_t helper = HelperAtWork(run.Id(), public_route);
      ASSERT_NE(helper, 0) << run.Errors();

      kill(kill_the_run ? run.Id() : helper, SIGKILL);
      if (kill_the_run) run.Wait();
      for (int waited = 0; waited < 200 && !ProcessesOfGroup(helper).empty(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }

      EXPECT_EQ(ProcessesOfGroup(helper), std::vector<std::string>{});
      run.Wait();
      for (const auto& name : Entries(Tmp())) EXPECT_TRUE(name.starts_with("tessaly-")) << name;
      for (const auto& entry : fs::directory_iterator(Work())) fs::remove(entry.path());
      fs::copy_file(Examples() / "branch.txt", Work() / "branch.txt");
    }
  }
}

// SIGINT at moments spread over a real run of the sixteen example documents: whenever it
// comes, the run ends in order or has already ended, and nothing of it is left.
TEST_F(RunCommandTest, AnInterruptAtAnyMomentOfARealRunLeavesNothing) {
  std::vector<std::string> arguments{"run", "-C", Work()};
  for (const auto& entry : fs::directory_iterator(Examples() / "docs")) {
    arguments.push_back(dir.Path() / "docs" / entry.path().filename());
    fs::create_directories(dir.Path() / "docs");
    fs::copy_file(entry.path(), arguments.back());
  }
  std::mt19937 random(std::random_device{}());
  for (const int base_ms : {100, 700, 1500, 2500}) {
    const int delay_ms = base_ms + static_cast<int>(random() % 400);
    SCOPED_TRACE(delay_ms);
    CliProcess run = Start(arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    run.Signal(SIGINT);
    const int status = run.Wait();

    EXPECT_EQ(HelpersOf(run.Id()), 0);
    EXPECT_EQ(Entries(Tmp()), std::vector<std::string>{});
    if (status == 1000 + SIGINT) {
      // Ended by the signal itself before the run began (a slow start, as under the
      // sanitizers): it had not started anything either.
      EXPECT_EQ(Entries(Work()), std::vector<std::string>{"branch.txt"});
    } else if (status == 128 + SIGINT) {
      EXPECT_EQ(run.LastLine(), "    ERROR::上报文档处理被中断(SIGINT)，未完成!");
      EXPECT_EQ(Entries(Work()), std::vector<std::string>{"branch.txt"});
    } else {
      // Finished first: four examples fail on purpose.
      EXPECT_EQ(status, 1) << run.Errors();
      EXPECT_EQ(Entries(Work()), (std::vector<std::string>{"AddList.Txt", "branch.txt"}));
      fs::remove(Work() / "AddList.Txt");
    }
  }
}

TEST_F(RunCommandTest, ASecondRunOrPackOnAFolderInUseIsRefusedAtOnce) {
  UseHangingHelper();
  const auto first = ExamplePair(dir.Path() / "first");
  const auto second = ExamplePair(dir.Path() / "second");
  CliProcess running = Start({"run", "-C", Work(), first[0], first[1]});
  ASSERT_NE(HelperStarted(), 0) << running.Errors();

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"run", "-C", Work(), second[0], second[1]},
        std::vector<std::string>{"pack", "-C", Work(), dir.Path() / "上传文件.zip"}}) {
    SCOPED_TRACE(arguments[0]);
    const auto started = std::chrono::steady_clock::now();
    const auto refused = Run(arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(Contains(refused.errors, Work().string())) << refused.errors;
    EXPECT_TRUE(Contains(refused.errors, "正被另一个 Tessaly 程序使用")) << refused.errors;
  }
  EXPECT_TRUE(fs::exists(Work() / ".tessaly.lock"));  // the first run's lock is untouched
  running.Signal(SIGTERM);
  EXPECT_EQ(running.Wait(), 128 + SIGTERM);
  ExpectNothingLeft();
}

// A lock that another user planted (a pipe, a link) or a working folder no one may write
// in ends the run and packing at once, naming the lock file and the real reason.
TEST_F(RunCommandTest, AnUnusableLockEndsRunAndPackNamingItAndWhy) {
  const auto pair = ExamplePair(dir.Path() / "docs");
  const fs::path lock = Work() / ".tessaly.lock";
  const fs::path target = dir.Write("target", "untouched");
  struct Case {
    const char* name;
    std::function<bool()> plant;  // false when it cannot be done here
    std::vector<std::string> says;
  };
  std::unique_ptr<test::ReadOnlyFolder> read_only;
  const std::vector<Case> cases = {
      {"pipe", [&] { return mkfifo(lock.c_str(), 0666) == 0; }, {"它不是普通文件，而是命名管道"}},
      {"link", [&] { return symlink(target.c_str(), lock.c_str()) == 0; }, {"它不是普通文件，而是符号链接"}},
      {"read-only folder",
       [&] {
         read_only = std::make_unique<test::ReadOnlyFolder>(Work());
         return read_only->ReadOnly();
       },
       {"原因：", geteuid() == 0 ? "文件系统只读（EROFS）" : "没有权限（EACCES）"}},
  };
  for (const Case& problem : cases) {
    SCOPED_TRACE(problem.name);
    if (!problem.plant()) continue;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"run", "-C", Work(), pair[0], pair[1]},
          std::vector<std::string>{"pack", "-C", Work(), dir.Path() / "上传文件.zip"}}) {
      SCOPED_TRACE(arguments[0]);
      const auto refused = Run(arguments);
      EXPECT_EQ(refused.status, 2);
      EXPECT_TRUE(Contains(refused.errors, "工作文件夹的锁文件不能使用")) << refused.errors;
      EXPECT_TRUE(Contains(refused.errors, lock.string())) << refused.errors;
      for (const auto& part : problem.says) EXPECT_TRUE(Contains(refused.errors, part)) << refused.errors;
      EXPECT_FALSE(Contains(refused.errors, "filesystem error")) << refused.errors;
    }
    read_only.reset();
    std::error_code ignored;
    fs::remove(lock, ignored);
    EXPECT_EQ(ReadFileBytes(target), "untouched");
    EXPECT_EQ(Entries(Work()), std::vector<std::string>{"branch.txt"});
  }
}

TEST_F(RunCommandTest, ARunRemovesTheLeftoversOfDeadRunsOnly) {
  environment["TESSALY_CONVERT_HELPER"] = dir.Path() / "no-helper";  // the run ends at the converter
  dir.Write("tmp/tessaly-run-dead01/0.txt", "a template text");
  dir.Write("tmp/tessaly-profile-dead02/user/registrymodifications.xcu", "");
  dir.Write("work/SQLCommand.SQL.123456.part", "half a statement");
  dir.Write("work/AddList.Txt.654321.part", "half a list");
  dir.Write("work/SQLCommand.SQL.bak", "the user's own copy");
  dir.Write("tmp/tessaly-run-live01/0.txt", "a live run's text");
  const auto live = LockFolder(Tmp() / "tessaly-run-live01");
  ASSERT_TRUE(live);
  const auto pair = ExamplePair(dir.Path() / "docs");

  const auto run = Run({"run", "-C", Work(), pair[0], pair[1]});

  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_EQ(Entries(Work()), (std::vector<std::string>{"SQLCommand.SQL.bak", "branch.txt"}));
  EXPECT_EQ(Entries(Tmp()), std::vector<std::string>{"tessaly-run-live01"});
}

// --force replaces an earlier upload archive, never an input or a file of the working folder.
TEST_F(RunCommandTest, ForceNeverReplacesAnythingButAnArchive) {
  const fs::path work = dir.Path() / "上传文件";
  fs::create_directories(work);
  fs::copy_file(Examples() / "branch.txt", work / "branch.txt");
  const auto pair = ExamplePair(work / "docs");
  Workspace workspace(work);
  for (const auto& path : pair) workspace.List().Insert(path);
  test::RecordRun(workspace);
  const fs::path notes = dir.Write("上传文件/notes.txt", "the user's notes");
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    if (entry.is_regular_file()) before[entry.path()] = ReadFileBytes(entry.path());
  }

  for (const fs::path& target : {work / "SQLCommand.SQL", work / "AddList.Txt", work / "branch.txt",
                                 work / ".tessaly-run", fs::path(pair[0]), fs::path(pair[1]), notes}) {
    SCOPED_TRACE(target);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"pack", "--force", "-C", work, target},
          std::vector<std::string>{"run", "--force", "--pack", target, "-C", work, pair[0], pair[1]}}) {
      const auto refused = Run(arguments);
      EXPECT_EQ(refused.status, 2) << arguments[0] << refused.errors;
      EXPECT_TRUE(Contains(refused.errors, "不能用作上传文件")) << refused.errors;
    }
  }
  for (const auto& [path, bytes] : before) EXPECT_EQ(ReadFileBytes(path), bytes) << path;
  EXPECT_FALSE(fs::exists(work / ".tessaly.lock"));
}

// The list refuses here what the window's list refuses: each refusal is told with its
// reason and counts as an error, and the other documents are still checked.
TEST_F(RunCommandTest, RefusedDocumentsFailTheRunAndPackNothing) {
  const auto good = ExamplePair(dir.Path() / "docs");
  const auto odd = ExamplePair(dir.Path() / "docs", "换行\n名称");
  const fs::path missing = dir.Path() / "docs" / "不在建议书.doc";
  const fs::path notes = dir.Write("docs/notes.txt", "the user's notes");

  const auto run = Run(
      {"run", "--pack", dir.Path() / "上传文件.zip", "-C", Work(), good[0], good[1], odd[0], odd[1], missing, notes});

  EXPECT_EQ(run.status, 1) << run.errors;
  for (const char* reason : {"控制字符", "找不到此文件，原因：文件或文件夹不存在（ENOENT）", "不是 Word 文档（.doc）"})
    EXPECT_TRUE(Contains(run.errors, reason)) << run.errors;
  EXPECT_TRUE(Contains(run.output, "OK!文件格式正确！")) << run.output;
  for (const fs::path& refused : {dir.Path() / "docs" / "换行?名称建议书.doc", missing, notes})
    EXPECT_TRUE(Contains(run.output, refused.string() + ";")) << run.output;
  EXPECT_FALSE(fs::exists(dir.Path() / "上传文件.zip"));
  EXPECT_FALSE(fs::exists(Work() / "SQLCommand.SQL"));
}

// Documents are only read: a folder nobody may write to and names as long as the file
// system allows give the same statements as a writable folder with short names.
TEST_F(RunCommandTest, ReadOnlyFoldersAndLongNamesGiveTheSameStatements) {
  const auto plain = ExamplePair(dir.Path() / "plain");
  ASSERT_EQ(Run({"run", "-C", Work(), plain[0], plain[1]}).status, 0);
  const std::string expected = ReadFileBytes(Work() / "SQLCommand.SQL");

  // 242 bytes of stem and 13 of "建议书.doc": a proposal name of 255 bytes.
  const std::string long_stem = kStem + std::string(242 - kStem.size(), 'x');
  const auto long_named = ExamplePair(dir.Path() / "read-only", long_stem);
  ASSERT_EQ(fs::path(long_named[0]).filename().string().size(), 255u);
  test::ReadOnlyFolder read_only(dir.Path() / "read-only");
  if (!read_only.ReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";

  const auto run = Run({"run", "-C", Work(), long_named[0], long_named[1]});

  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(ReadFileBytes(Work() / "SQLCommand.SQL"), expected);
  EXPECT_EQ(Entries(dir.Path() / "read-only").size(), 2u);
  EXPECT_EQ(Entries(Tmp()), std::vector<std::string>{});
}

TEST_F(RunCommandTest, AFullDiskIsNamedAndLeavesNoHalfWrittenFile) {
  // Room for the department list and the statement, not for the list after them.
  test::TinyFileSystem disk(dir.Path() / "disk", 8);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  fs::copy_file(Examples() / "branch.txt", disk.Path() / "branch.txt");
  const auto pair = ExamplePair(dir.Path() / "docs");

  const auto run = Run({"run", "-C", disk.Path(), pair[0], pair[1]});

  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.errors, "No space left on device")) << run.errors;
  EXPECT_TRUE(Contains(run.output, "OK!文件格式正确！")) << run.output;
  EXPECT_TRUE(Contains(run.output, "No space left on device")) << run.output;
  EXPECT_FALSE(fs::exists(disk.Path() / "SQLCommand.SQL"));
  for (const auto& name : Entries(disk.Path())) EXPECT_FALSE(name.ends_with(".part")) << name;
}

// A temporary folder that is missing, full, or open to others ends the run at once,
// naming the folder and the system's reason, never as a fault of the documents.
TEST_F(RunCommandTest, EveryProblemOfTheTemporaryFolderEndsTheRunNamingIt) {
  const auto pair = ExamplePair(dir.Path() / "docs");
  const fs::path shared = dir.Path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  test::TinyFileSystem full(dir.Path() / "full", 64);
  if (full.Mounted()) std::ofstream(full.Path() / "filler") << std::string(std::size_t{128} * 1024, 'x');
  struct Case {
    fs::path folder;
    std::string says;
  };
  std::vector<Case> cases = {
      {dir.Path() / "none", "文件读写错误：" + (dir.Path() / "none").string() + ": No such file or directory"},
      {shared, "临时文件夹不能使用：" + shared.string() + " 其他用户可以写入"}};
  if (full.Mounted()) cases.push_back({full.Path(), "No space left on device"});
  for (const auto& problem : cases) {
    SCOPED_TRACE(problem.folder);
    environment["TMPDIR"] = problem.folder;
    const auto run = Run({"run", "-C", Work(), pair[0], pair[1]});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.errors, problem.says)) << run.errors;
    EXPECT_TRUE(Contains(run.errors, problem.folder.string())) << run.errors;
    EXPECT_EQ(Entries(Work()), std::vector<std::string>{"branch.txt"});
  }
}

TEST_F(RunCommandTest, AFullDiskUnderTheArchiveLeavesNoPartialArchive) {
  test::TinyFileSystem disk(dir.Path() / "上传文件", 4);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  const auto pair = ExamplePair(dir.Path() / "docs");
  Workspace workspace(Work());
  for (const auto& path : pair) workspace.List().Insert(path);
  test::RecordRun(workspace);

  const auto pack = Run({"pack", "-C", Work(), disk.Path() / "上传文件.zip"});

  EXPECT_EQ(pack.status, 2);
  EXPECT_TRUE(Contains(pack.errors, "No space left on device")) << pack.errors;
  EXPECT_EQ(Entries(disk.Path()), std::vector<std::string>{});
  EXPECT_TRUE(workspace.ResultFilesExist());
}

}  // namespace
}  // namespace tessaly
