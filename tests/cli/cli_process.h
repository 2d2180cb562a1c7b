#pragma once
// The tessaly executable started as a process of its own, with its output in files.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessaly::test {

class CliProcess {
 public:
  // Starts tessaly with the arguments; `environment` is added to the test's own.
  CliProcess(const std::filesystem::path& output_folder, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment);
  ~CliProcess();  // kills the process if it still runs
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  pid_t Id() const { return pid_; }
  void Signal(int signal) const;
  // Waits for the end; the exit status, or 1000 + the signal that killed it.
  int Wait();
  std::string Output() const;  // standard output
  std::string Errors() const;  // standard error
  // The last line of standard output.
  std::string LastLine() const;

 private:
  std::filesystem::path out_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Runs tessaly to its end.
struct CliResult {
  int status;
  std::string output;
  std::string errors;
};
CliResult RunCli(const std::filesystem::path& output_folder, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment);

}  // namespace tessaly::test
