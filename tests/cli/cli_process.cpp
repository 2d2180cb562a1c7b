/*
 * Runs the tessaly program as a child process for tests, with its output and errors going to two
 * files that can be read even while it runs. The constructor starts the child, Wait collects its
 * status, and the destructor kills and collects a child nobody waited for. RunCli does the whole
 * sequence for a command that ends by itself.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace tessaly::test {
namespace {

// Inherited entries whose name is also in the added map are left out, so that no name occurs twice
// and the added value is the one the child sees.
std::vector<std::string> Environment(const std::map<std::string, std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!added.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : added) entries.emplace_back(name).append("=").append(value);
  return entries;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn is
// done. The null at the end marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

CliProcess::CliProcess(const std::filesystem::path& output_folder, const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& environment) {
  static int count = 0;
  // The process id keeps test programs that run side by side apart, the count the children of one
  // program.
  const std::string stem = "cli-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  out_ = output_folder / (stem + ".out");
  err_ = output_folder / (stem + ".err");
  std::vector<std::string> argv_texts{TESSALY_EXECUTABLE};
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_texts = Environment(environment);
  auto argv = Pointers(argv_texts);
  auto envp = Pointers(env_texts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its input gets end of file at once instead of waiting for the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number. After this throw the destructor does not run, so no
  // signal goes to an unset pid_.
  if (error != 0) throw std::runtime_error("cannot start tessaly");
}

CliProcess::~CliProcess() {
  // A collected process id may already belong to another process, so it must not be killed.
  if (reaped_) return;
  kill(pid_, SIGKILL);
  Wait();
}

// Only for use before Wait, for the same reason.
void CliProcess::Signal(int signal) const { kill(pid_, signal); }

// Call it once, as the child can be collected only once. The loop repeats a wait that a signal
// broke off.
int CliProcess::Wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  // Exit codes end at 255, so adding 1000 keeps signals apart from them: SIGKILL, 9, gives 1009.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

std::string CliProcess::Output() const { return ReadFileBytes(out_); }

std::string CliProcess::Errors() const { return ReadFileBytes(err_); }

std::string CliProcess::LastLine() const {
  std::string output = Output();
  while (!output.empty() && output.back() == '\n') output.pop_back();
  // Without a line break rfind gives npos, and adding 1 wraps to 0, so a single line is returned
  // whole.
  return output.substr(output.rfind('\n') + 1);
}

CliResult RunCli(const std::filesystem::path& output_folder, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment) {
  CliProcess process(output_folder, arguments, environment);
  const int status = process.Wait();
  return {status, process.Output(), process.Errors()};
}

}  // namespace tessaly::test
