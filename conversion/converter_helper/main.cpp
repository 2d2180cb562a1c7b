// tessaly-convert-helper: hosts the office engine for the office converter. How it is
// started, and the lines it answers on standard input and output, are the contract in
// conversion/convert_protocol.h. Whatever the engine prints goes to standard error.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/office_engine.h"
#include "conversion/helper_loop.h"

namespace {

namespace protocol = tessaly::convert_protocol;

void Reply(int reply_fd, std::string_view line) {
  std::string message(line);
  message += '\n';
  std::string_view rest = message;
  while (!rest.empty()) {
    const ssize_t written = write(reply_fd, rest.data(), rest.size());
    if (written <= 0) _exit(1);  // the parent has gone
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PublicRouteAskedFor() {
  const char* route = std::getenv(std::string(protocol::kRouteVariable).c_str());
  return route && std::string_view(route) == protocol::kPublicRoute;
}

// Answers requests until "quit" or the end of input; the engine closes on return.
// False when the engine does not start.
bool Serve(const protocol::HelperArguments& arguments, int reply_fd) {
  tessaly::converter_helper::OfficeEngine engine(
      arguments.program_folder, std::filesystem::absolute(arguments.profile_folder), PublicRouteAskedFor());
  return tessaly::ServeRequests(engine, std::cin, [reply_fd](std::string_view line) { Reply(reply_fd, line); });
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = protocol::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!arguments) {
    std::cerr << "usage: " << protocol::kHelperName << " <office program folder> <profile folder> <parent id>\n";
    return 2;
  }
  // The parent may have ended before the helper asked to die with it.
  if (arguments->starter != getppid()) return 1;
  // Keep the reply channel to ourselves: the engine writes diagnostics to standard output,
  // and an office process the helper starts must not inherit it.
  const int reply_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(STDERR_FILENO, STDOUT_FILENO);

  const bool served = Serve(*arguments, reply_fd);
  // The engine is closed and its profile saved; the office's own static objects cannot
  // be destroyed once it has laid out text, so leave without running them.
  _exit(served ? 0 : 1);
}
