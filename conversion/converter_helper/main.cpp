// tessaly-convert-helper: hosts the office engine for the office converter.
// Usage: tessaly-convert-helper <office program folder> <private profile folder> <parent id>
// The parent id names the process that started the helper; a helper whose parent has
// changed has outlived its run (see app/converter_presence.h).
// Requests arrive on standard input, replies leave on standard output (see
// processing/convert_protocol.h). Whatever the engine prints goes to standard error.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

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

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The document becomes flat ODF in the helper's own scratch file, which is then read
// into template text lines; the document itself is only ever read.
std::optional<std::string> Convert(tessaly::converter_helper::OfficeEngine& engine,
                                   const protocol::ConvertRequest& request, const std::filesystem::path& scratch) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.document_path, error)) return std::string(protocol::kMissing);
  if (!tessaly::LooksLikeWordFile(request.document_path)) return std::string(protocol::kNotWordFile);
  auto failure = engine.ExportFlatOdf(request.document_path, scratch);
  const std::string flat_odf = failure ? std::string() : ReadAll(scratch);
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  if (failure) return failure;
  const auto lines = tessaly::FormTextLines(flat_odf);
  if (!lines) return std::string(protocol::kCannotExport);
  if (!tessaly::WriteTemplateText(request.text_path, *lines)) return std::string(protocol::kCannotWrite);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tessaly-convert-helper <office program folder> <profile folder> <parent id>\n";
    return 2;
  }
  // The parent may have ended before the helper asked to die with it.
  if (std::to_string(getppid()) != argv[3]) return 1;
  // Keep the reply channel to ourselves: the engine writes diagnostics to standard output.
  const int reply_fd = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);

  const std::filesystem::path profile = std::filesystem::absolute(argv[2]);
  const auto scratch = profile / ("export-" + std::to_string(getpid()) + ".fodt");
  tessaly::converter_helper::OfficeEngine engine(argv[1], profile);
  if (!engine.Started()) {
    Reply(reply_fd, protocol::ErrorReply(protocol::kEngineFailed));
    return 1;
  }
  Reply(reply_fd, protocol::kReady);

  std::string line;
  while (std::getline(std::cin, line) && line != protocol::kQuit) {
    const auto request = protocol::ParseRequest(line);
    if (!request) {
      Reply(reply_fd, protocol::ErrorReply(protocol::kBadRequest));
      continue;
    }
    const auto failure = Convert(engine, *request, scratch);
    Reply(reply_fd, failure ? protocol::ErrorReply(*failure) : std::string(protocol::kOk));
  }
  return 0;
}
