#pragma once
// A child process spoken to in lines over a socket pair: its standard input and output
// are the child's end, its standard error is discarded. The child leads its own process
// group, so ending it ends whatever it started, and it dies with its parent.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// A child's environment: `settings` ("NAME=value"), then each inherited entry whose name
// is not set yet. Every name comes once: with a name twice, programs disagree on which
// counts (getenv takes the first, a shell the last).
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& settings, const char* const* inherited);

class HelperProcess {
 public:
  // nullptr when the process cannot be started. The child's environment is
  // `ChildEnvironment(environment, environ)`.
  static std::unique_ptr<HelperProcess> Start(const std::filesystem::path& program,
                                              const std::vector<std::string>& arguments,
                                              const std::vector<std::string>& environment);
  // Kills the process group unless the process has already been reaped.
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  pid_t Id() const { return pid_; }

  // Sends the line and its LF; false when the child no longer reads.
  bool SendLine(std::string_view line);
  // The next line without its LF; nullopt when the child closed its end, the time ran
  // out, the process was interrupted or the cut-short descriptor became readable.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // A descriptor that cuts every wait for a line short once it is readable; -1 for none.
  void CutShortWhenReadable(int fd) { cut_short_fd_ = fd; }
  // True once the child has closed its end of the channel (it ended or crashed).
  bool ChannelClosed() const { return channel_closed_; }
  // True once the child has ended (it is then reaped).
  bool HasExited();
  // Waits for the child to end by itself; false when it is still running after the timeout.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // Kills the whole process group and reaps the child.
  void Kill();

 private:
  HelperProcess(pid_t pid, int channel) : pid_(pid), channel_(channel) {}

  pid_t pid_;
  int channel_;
  int cut_short_fd_ = -1;
  bool reaped_ = false;
  bool channel_closed_ = false;
  std::string buffered_;
};

}  // namespace tessaly
