#include "conversion/converter_helper/office_on_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <thread>
#include <vector>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/file_url.h"
#include "conversion/office_pipe.h"

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;
using namespace std::chrono_literals;

constexpr auto kStartTimeout = 90s;
constexpr auto kEndTimeout = 30s;

// The office stays in the helper's process group: the converter ends that group when it
// is done with the helper, which also ends an office that did not end itself. A helper
// killed outright ends nothing itself: a guard process in the group, told by the kernel
// when the helper is gone, ends the group then. It holds no descriptor of the helper's,
// so the converter still sees the helper's channel close.
void GuardProcessGroup() {
  sigset_t death;
  sigemptyset(&death);
  sigaddset(&death, SIGTERM);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &death, &before);
  const pid_t helper = getpid();
  if (fork() == 0) {
    close_range(0, ~0U, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int signal = 0;
    if (getppid() == helper) sigwait(&death, &signal);
    kill(0, SIGKILL);
    _exit(0);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

pid_t StartOffice(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder,
                  const std::string& pipe_name) {
  std::vector<std::string> words{(program_folder / "soffice").string(),
                                 "--headless",
                                 "--invisible",
                                 "--norestore",
                                 "--nologo",
                                 "--nodefault",
                                 "--nolockcheck",
                                 "-env:UserInstallation=" + FileUrl(profile_folder),
                                 "--accept=pipe,name=" + pipe_name + ";urp;StarOffice.ComponentContext"};
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null_fd < 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // Requests are the helper's: the office reads nothing; what it prints goes where the
    // helper's own diagnostics go.
    dup2(null_fd, STDIN_FILENO);
    // No one else may write to what the office makes, its pipe's socket above all (to
    // connect is to write). Reading stays as the user's umask has it: run by root, the
    // office makes folders every user's office must read.
    umask(umask(0) | S_IWGRP | S_IWOTH);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(null_fd);
  return pid;
}

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

class OfficeOnPipe : public OfficeRoute {
 public:
  OfficeOnPipe(pid_t office, const uno::Reference<css::frame::XDesktop2>& desktop)
      : office_(office), desktop_(desktop) {}
  // Asks the office to end, which keeps its profile fast to start.
  ~OfficeOnPipe() override {
    try {
      desktop_->terminate();
    } catch (const uno::Exception&) {  // NOLINT(bugprone-empty-catch)
      // The bridge closes as the office ends.
    }
    desktop_.clear();
    for (auto waited = 0ms; waited < kEndTimeout && !Exited(office_); waited += 100ms) {
      std::this_thread::sleep_for(100ms);
    }
  }
  OfficeOnPipe(const OfficeOnPipe&) = delete;
  OfficeOnPipe& operator=(const OfficeOnPipe&) = delete;

  uno::Reference<css::frame::XDesktop2> Desktop() const override { return desktop_; }
  const EngineLock* Lock() const override { return nullptr; }

 private:
  pid_t office_;
  uno::Reference<css::frame::XDesktop2> desktop_;
};

// Waits until the office listens on the pipe's socket and the socket passes the checks;
// the fault when it fails them, kEnginePipeFailed when the office ended or did not listen
// in time, nothing when it may be used.
std::optional<std::string> AwaitSafePipe(const OfficePipe& pipe, pid_t office,
                                         std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline && !Exited(office)) {
    const PipeCheck check = CheckOfficePipe(pipe.socket, getpgrp());
    if (check.fault) return convert_protocol::UnsafePipeReason({pipe.socket, *check.fault});
    if (check.listening) return std::nullopt;
    std::this_thread::sleep_for(100ms);
  }
  return std::string(convert_protocol::kEnginePipeFailed);
}

// The office's component context once it answers on the pipe; null when it ended or did
// not answer in time.
uno::Reference<uno::XComponentContext> Connect(const std::filesystem::path& program_folder, pid_t office,
                                               const std::string& pipe_name,
                                               std::chrono::steady_clock::time_point deadline) {
  // This process's own UNO runtime: the office's, from its program folder.
  setenv("URE_BOOTSTRAP", ("vnd.sun.star.pathname:" + (program_folder / "fundamentalrc").string()).c_str(), 1);
  const auto resolver = css::bridge::UnoUrlResolver::create(cppu::defaultBootstrap_InitialComponentContext());
  const auto url =
      rtl::OUString::createFromAscii(("uno:pipe,name=" + pipe_name + ";urp;StarOffice.ComponentContext").c_str());
  while (std::chrono::steady_clock::now() < deadline && !Exited(office)) {
    try {
      return uno::Reference<uno::XComponentContext>(resolver->resolve(url), uno::UNO_QUERY);
    } catch (const css::connection::NoConnectException&) {
      std::this_thread::sleep_for(100ms);
    }
  }
  return {};
}

// The office's desktop once it answers on the pipe; empty when it ended, did not answer
// in time or gives none.
uno::Reference<css::frame::XDesktop2> ConnectedDesktop(const std::filesystem::path& program_folder, pid_t office,
                                                       const std::string& pipe_name,
                                                       std::chrono::steady_clock::time_point deadline) {
  try {
    const auto context = Connect(program_folder, office, pipe_name, deadline);
    return context.is() ? css::frame::Desktop::create(context) : uno::Reference<css::frame::XDesktop2>();
  } catch (const uno::Exception&) {
    return {};
  }
}

}  // namespace

StartedRoute StartOnPipe(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder) {
  GuardProcessGroup();
  const OfficePipe pipe = DrawOfficePipe();
  const pid_t office = StartOffice(program_folder, profile_folder, pipe.name);
  if (office < 0) return std::string(convert_protocol::kEnginePipeFailed);
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  if (auto refused = AwaitSafePipe(pipe, office, deadline)) return std::move(*refused);
  auto desktop = ConnectedDesktop(program_folder, office, pipe.name, deadline);
  if (!desktop.is()) return std::string(convert_protocol::kEnginePipeFailed);
  return std::make_unique<OfficeOnPipe>(office, std::move(desktop));
}

}  // namespace tessaly::converter_helper
