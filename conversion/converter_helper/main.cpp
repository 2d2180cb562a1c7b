// tessaly-convert-helper: hosts the office engine for the office converter.
// Usage: tessaly-convert-helper <office program folder> <private profile folder> <parent id>
// With TESSALY_OFFICE_ROUTE=public in its environment it reads documents through a
// separate office process only, never through the office's internal entry points.
// The parent id names the process that started the helper; a helper whose parent has
// changed has outlived its run (see workflow/converter_presence.h).
// Requests arrive on standard input, replies leave on standard output (see
// conversion/convert_protocol.h). Whatever the engine prints goes to standard error.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/office_engine.h"
#include "conversion/form_text.h"
#include "conversion/word_file.h"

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

// The document is only ever read: its laid-out lines go straight into the template text.
std::optional<std::string> Convert(tessaly::converter_helper::OfficeEngine& engine,
                                   const protocol::ConvertRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.document_path, error)) return std::string(protocol::kMissing);
  if (!tessaly::LooksLikeWordFile(request.document_path)) return std::string(protocol::kNotWordFile);
  std::vector<tessaly::LaidOutParagraph> paragraphs;
  if (auto failure = engine.LayOut(request.document_path, paragraphs)) return failure;
  if (!tessaly::WriteTemplateText(request.text_path, tessaly::FormTextLines(paragraphs))) {
    return std::string(protocol::kCannotWrite);
  }
  return std::nullopt;
}

bool PublicRouteAskedFor() {
  const char* route = std::getenv("TESSALY_OFFICE_ROUTE");
  return route && std::string_view(route) == "public";
}

// Answers requests until "quit" or the end of input; the engine closes on return.
// False when the engine does not start.
bool Serve(const std::filesystem::path& program_folder, const std::filesystem::path& profile, int reply_fd) {
  tessaly::converter_helper::OfficeEngine engine(program_folder, profile, PublicRouteAskedFor());
  if (!engine.Started()) {
    Reply(reply_fd, protocol::ErrorReply(engine.Failure()));
    return false;
  }
  Reply(reply_fd, engine.OnPublicRoute() ? protocol::kReadyOnPublicRoute : protocol::kReady);
  std::string line;
  while (std::getline(std::cin, line) && line != protocol::kQuit) {
    const auto request = protocol::ParseRequest(line);
    if (!request) {
      Reply(reply_fd, protocol::ErrorReply(protocol::kBadRequest));
      continue;
    }
    const auto failure = Convert(engine, *request);
    Reply(reply_fd, failure ? protocol::ErrorReply(*failure) : std::string(protocol::kOk));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tessaly-convert-helper <office program folder> <profile folder> <parent id>\n";
    return 2;
  }
  // The parent may have ended before the helper asked to die with it.
  if (std::to_string(getppid()) != argv[3]) return 1;
  // Keep the reply channel to ourselves: the engine writes diagnostics to standard output,
  // and an office process the helper starts must not inherit it.
  const int reply_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(STDERR_FILENO, STDOUT_FILENO);

  const bool served = Serve(argv[1], std::filesystem::absolute(argv[2]), reply_fd);
  // The engine is closed and its profile saved; the office's own static objects cannot
  // be destroyed once it has laid out text, so leave without running them.
  _exit(served ? 0 : 1);
}
