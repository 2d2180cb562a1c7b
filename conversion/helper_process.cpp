/*
 * Starts a program in a process group of its own and talks to it in lines over one socket pair,
 * which the child has as both standard input and output. Bytes received beyond a line wait in
 * buffered_ for the next ReadLine. HasExited and Kill share reaped_: once the child has been
 * waited for, its pid is not used again. The destructor kills what still runs before it closes the
 * channel.
 */
#include "conversion/helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string_view>
#include <thread>

#include "text/interruption.h"

namespace tessaly {
namespace {

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(int channel, int null_fd, char* const* argv, char* const* envp) {
  // A group of its own lets Kill reach, through the negative pid, the processes the child starts
  // in it as well.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The copies made by dup2 lack the close-on-exec flag, so they survive execve; everything from 3
  // up is closed after them.
  dup2(channel, STDIN_FILENO);
  dup2(channel, STDOUT_FILENO);
  dup2(null_fd, STDERR_FILENO);
  close_range(3, ~0U, 0);
  execve(argv[0], argv, envp);
  _exit(127);
}

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

// The first entry of a name wins, and the settings are added first: with the setting "A=1" and an
// inherited "A=2" the child gets "A=1" alone. An entry without "=" is its own name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& settings, const char* const* inherited) {
  std::vector<std::string> environment;
  std::set<std::string, std::less<>> names;
  const auto add = [&](std::string_view entry) {
    if (names.insert(std::string(NameOf(entry))).second) environment.emplace_back(entry);
  };
  for (const auto& setting : settings) add(setting);
  for (; *inherited != nullptr; ++inherited) add(*inherited);
  return environment;
}

std::unique_ptr<HelperProcess> HelperProcess::Start(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& environment) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Prepared before the fork: the child may only make async-signal-safe calls.
  std::vector<std::string> settings = ChildEnvironment(environment, environ);
  // These pointers lead into the strings of `settings`, which must stay unchanged until the fork.
  std::vector<char*> envp;
  envp.reserve(settings.size() + 1);
  for (auto& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);

  int channels[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channels) != 0) return nullptr;
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = null_fd < 0 ? -1 : fork();
  if (pid == 0) ExecChild(channels[1], null_fd, argv.data(), envp.data());
  // While the parent held this end too, the child's exit would not show as end of input on the
  // other.
  close(channels[1]);
  if (null_fd >= 0) close(null_fd);
  if (pid < 0) {
    close(channels[0]);
    return nullptr;
  }
  setpgid(pid, pid);  // also here, so the group exists before the parent may kill it
  return std::unique_ptr<HelperProcess>(new HelperProcess(pid, channels[0]));
}

HelperProcess::~HelperProcess() {
  Kill();
  close(channel_);
}

bool HelperProcess::SendLine(std::string_view line) {
  std::string message(line);
  message += '\n';
  std::string_view rest = message;
  while (!rest.empty()) {
    // A send may take part of the message, so the rest goes round again. MSG_NOSIGNAL turns a
    // closed peer into an error here instead of a SIGPIPE that would end this process.
    const ssize_t sent = send(channel_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::optional<std::string> HelperProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Looked at before the clock, so a line already received is returned even with a timeout of
    // zero.
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    // Worked out afresh on every round, so partial lines and interrupted calls do not extend the
    // deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // An interruption cuts the wait short, and so does the owner's descriptor (poll
    // passes over a negative one); the caller then ends the helper.
    pollfd wanted[] = {{channel_, POLLIN, 0},
                       {InterruptionFd(), POLLIN, 0},
                       {InterruptionRequestFd(), POLLIN, 0},
                       {cut_short_fd_, POLLIN, 0}};
    const int ready = poll(wanted, 4, static_cast<int>(left.count()));
    if (Interrupted() || (wanted[3].revents & POLLIN) != 0) return std::nullopt;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = recv(channel_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    // Tells a closed or failed channel from a timeout, as both return nullopt.
    channel_closed_ = got <= 0;
    if (channel_closed_) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool HelperProcess::HasExited() {
  if (reaped_) return true;
  int status = 0;
  const pid_t result = waitpid(pid_, &status, WNOHANG);
  // ECHILD means there is no such child left to wait for, which counts as exited too.
  reaped_ = result == pid_ || (result < 0 && errno == ECHILD);
  return reaped_;
}

bool HelperProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!HasExited()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void HelperProcess::Kill() {
  if (reaped_) return;
  kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
}

}  // namespace tessaly
