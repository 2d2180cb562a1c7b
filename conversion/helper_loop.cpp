/*
 * Runs the helper's side of the conversation: the engine's state goes out first, then a request
 * line is parsed, checked, laid out and written before the next one is read. Convert hands back a
 * protocol word on failure and nullopt on success, and Answer turns either into the single reply
 * line.
 */
#include "conversion/helper_loop.h"

#include <string>
#include <vector>

#include "conversion/convert_protocol.h"
#include "conversion/form_text.h"
#include "conversion/word_file.h"

namespace tessaly {
namespace {

namespace protocol = convert_protocol;

// The document is only ever read: its laid-out lines go straight into the template text.
std::optional<std::string> Convert(LayoutEngine& engine, const protocol::ConvertRequest& request) {
  // With the error code a path that cannot be examined counts as missing instead of throwing out
  // of the loop.
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.document_path, error)) return std::string(protocol::kMissing);
  if (!LooksLikeWordFile(request.document_path)) return std::string(protocol::kNotWordFile);
  std::vector<LaidOutParagraph> paragraphs;
  // Writing comes last, so a failed layout leaves an earlier text file as it was.
  if (auto failure = engine.LayOut(request.document_path, paragraphs)) return failure;
  if (!WriteTemplateText(request.text_path, FormTextLines(paragraphs))) return std::string(protocol::kCannotWrite);
  return std::nullopt;
}

std::string Answer(LayoutEngine& engine, const std::string& line) {
  const auto request = protocol::ParseRequest(line);
  if (!request) return protocol::ErrorReply(protocol::kBadRequest);
  const auto failure = Convert(engine, *request);
  return failure ? protocol::ErrorReply(*failure) : std::string(protocol::kOk);
}

}  // namespace

bool ServeRequests(LayoutEngine& engine, std::istream& requests, const ReplyLine& reply) {
  if (!engine.Started()) {
    reply(protocol::ErrorReply(engine.Failure()));
    return false;
  }
  reply(protocol::FormatReady({protocol::kVersion, engine.OnPublicRoute()}));
  std::string line;
  while (std::getline(requests, line) && line != protocol::kQuit) reply(Answer(engine, line));
  return true;
}

}  // namespace tessaly
