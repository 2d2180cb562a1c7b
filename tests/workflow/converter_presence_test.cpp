#include "workflow/converter_presence.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "conversion/convert_protocol.h"
#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

const std::string kHelperName(convert_protocol::kHelperName);

// A stand-in for a converter helper: a copy of sleep under the helper's name (or another
// one), started with the helper's arguments as the converter forms them (the folders are
// numbers here, the starting process id too), which sleep adds up as seconds.
class StandInHelpers {
 public:
  explicit StandInHelpers(const std::string& name = kHelperName) : program_(folder_.Path() / name) {
    fs::copy_file("/bin/sleep", program_);
  }

  // A helper started by this process, as a running converter has it.
  pid_t StartOwn() {
    const pid_t starter = getpid();
    const pid_t id = fork();
    if (id == 0) Exec(starter);
    return id;
  }

  // A helper whose starting process has ended, as a crashed run leaves it.
  pid_t StartLeftover() { return StartOrphan(0); }

  // A process under the helper's name in the group of a running helper and no child of
  // the starter, as the guard a helper forks to end its group when it dies.
  pid_t StartGuardOf(pid_t helper) { return StartOrphan(helper); }

 private:
  // Started by a process that ends at once, in the group given (0: one of its own).
  pid_t StartOrphan(pid_t group) {
    int channel[2];
    if (pipe(channel) != 0) return 0;
    const pid_t middle = fork();
    if (middle == 0) {
      const pid_t starter = group != 0 ? getppid() : getpid();
      const pid_t helper = fork();
      if (helper == 0) Exec(starter, group);
      if (write(channel[1], &helper, sizeof helper) != sizeof helper) _exit(1);
      _exit(0);
    }
    pid_t helper = 0;
    if (read(channel[0], &helper, sizeof helper) != sizeof helper) helper = 0;
    waitpid(middle, nullptr, 0);
    close(channel[0]);
    close(channel[1]);
    return helper;
  }

  // As the converter starts a helper: leading a process group of its own, unless another is given.
  [[noreturn]] void Exec(pid_t starter, pid_t group = 0) {
    setpgid(0, group);
    std::vector<std::string> words = convert_protocol::FormatArguments({"300", "0", starter});
    words.insert(words.begin(), program_.string());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program_.c_str(), argv.data());
    _exit(127);
  }

  test::TempDir folder_;
  fs::path program_;
};

bool Alive(pid_t id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  return !text.empty() && text.find(") Z ") == std::string::npos;
}

std::string CommandLine(pid_t id) {
  std::ifstream file("/proc/" + std::to_string(id) + "/cmdline", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

void WaitUntilRunning(pid_t id, const std::string& name = kHelperName) {
  // Until exec has happened, the process still carries this test's executable; during
  // exec its arguments appear a moment after the executable.
  while (fs::read_symlink("/proc/" + std::to_string(id) + "/exe").filename() != name || CommandLine(id).empty()) {
    usleep(1000);
  }
}

TEST(ConverterPresence, TheOfficeEngineIsInstalledHere) { EXPECT_TRUE(OfficeEngineInstalled()); }

TEST(ConverterPresence, FindsProcessesByExecutableName) {
  // A name of its own: converter tests running beside this one start real helpers.
  const std::string name = "tessaly-presence-test-" + std::to_string(getpid());
  StandInHelpers helpers(name);
  const pid_t own = helpers.StartOwn();
  WaitUntilRunning(own, name);
  EXPECT_EQ(FindProcessId(name), own);
  EXPECT_EQ(FindProcessId(name.substr(0, name.size() - 1)), 0);
  EXPECT_EQ(FindProcessId("no-such-program"), 0);
  EXPECT_TRUE(KillProcess(own));
  waitpid(own, nullptr, 0);
  EXPECT_FALSE(KillProcess(own));
  EXPECT_FALSE(KillProcess(0));
}

TEST(ConverterPresence, EndsOnlyHelpersThatOutlivedTheirRun) {
  // Other tests may start and end real helpers meanwhile, so the test looks only at its own.
  StandInHelpers helpers;
  const pid_t own = helpers.StartOwn();
  WaitUntilRunning(own);
  const auto counts_as_leftover = [](pid_t id) {
    const auto leftovers = LeftoverHelpers();
    return std::find(leftovers.begin(), leftovers.end(), id) != leftovers.end();
  };
  EXPECT_FALSE(counts_as_leftover(own));

  const pid_t leftover = helpers.StartLeftover();
  ASSERT_NE(leftover, 0);
  WaitUntilRunning(leftover);
  EXPECT_TRUE(counts_as_leftover(leftover));
  EXPECT_TRUE(LeftoverHelperRunning());
  EXPECT_TRUE(EndLeftoverHelpers());
  while (Alive(leftover)) usleep(1000);
  EXPECT_FALSE(counts_as_leftover(leftover));
  EXPECT_TRUE(Alive(own));

  // The guard of a running helper is left to guard it.
  const pid_t guard = helpers.StartGuardOf(own);
  ASSERT_NE(guard, 0);
  WaitUntilRunning(guard);
  EXPECT_FALSE(counts_as_leftover(guard));
  EndLeftoverHelpers();
  usleep(200'000);
  EXPECT_TRUE(Alive(guard));
  kill(guard, SIGKILL);

  kill(own, SIGKILL);
  waitpid(own, nullptr, 0);
}

}  // namespace
}  // namespace tessaly
