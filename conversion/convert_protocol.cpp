/*
 * Writes and reads the start arguments and the one-line messages exchanged with the conversion
 * helper. Words in a line are parted by single blanks, so paths are escaped before they are joined
 * and unescaped after the line is split. Writers and readers come in pairs that must change
 * together, and a reader answers nullopt for a line it cannot take whole. No state is kept between
 * calls.
 */
#include "conversion/convert_protocol.h"

#include <charconv>
#include <cstdio>

namespace tessaly::convert_protocol {
namespace {

constexpr std::string_view kConvert = "convert ";
constexpr std::string_view kReady = "ready";
constexpr std::string_view kTemporaryFolderVariable = "TMPDIR=";

// The number that is the whole of `word`; nullopt for anything else.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view word) {
  Number number{};
  const char* const begin = word.data();
  const char* const end = begin + word.size();
  // std::from_chars skips no blanks and reports overflow as an error; comparing `stop` with `end`
  // refuses trailing text such as "12x".
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (word.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The words of a line parted by single blanks.
std::vector<std::string_view> Words(std::string_view line) {
  // There is at least one word, an empty one for an empty line, so callers may read front(). Two
  // blanks in a row give an empty word between them.
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const auto blank = line.find(' ', start);
    // Without a further blank the length is huge, and substr cuts it to the rest of the line.
    words.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

// The byte must be unsigned: as a signed char, those above 0x7F would be negative and count as
// control bytes. They pass unescaped, while line breaks are escaped and cannot end a message
// early.
bool NeedsEscape(unsigned char byte) { return byte <= ' ' || byte == '%' || byte == 0x7F; }

std::string Escape(std::string_view bytes) {
  std::string result;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!NeedsEscape(byte)) {
      result += c;
      continue;
    }
    // Room for "%", two hex digits and the closing zero; a blank becomes "%20".
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", byte);
    result += hex;
  }
  return result;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A raw byte that Escape would have replaced means the text did not come from Escape.
    if (NeedsEscape(static_cast<unsigned char>(text[i])) && text[i] != '%') return std::nullopt;
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
    // Both hex digits must be there: "%2" is refused, "%2F" gives 2 * 16 + 15 = 47, a "/".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return result;
}

}  // namespace

std::vector<std::string> FormatArguments(const HelperArguments& arguments) {
  // Each value is an argument of its own, so blanks in a path need no escaping; ParseArguments
  // relies on this order.
  return {arguments.program_folder.string(), arguments.profile_folder.string(), std::to_string(arguments.starter)};
}

std::optional<HelperArguments> ParseArguments(const std::vector<std::string>& words) {
  if (words.size() != 3 || words[0].empty() || words[1].empty()) return std::nullopt;
  const auto starter = WholeNumber<pid_t>(words[2]);
  if (!starter || *starter <= 0) return std::nullopt;
  return HelperArguments{words[0], words[1], *starter};
}

std::string TemporaryFolderSetting(const std::filesystem::path& folder) {
  return std::string(kTemporaryFolderVariable) + folder.string();
}

std::string UnsafePipeReason(const UnsafePipe& unsafe) {
  return std::string(kEnginePipeUnsafe) + ' ' + Escape(unsafe.socket.string()) + ' ' +
         std::string(PipeFaultWord(unsafe.fault));
}

std::optional<UnsafePipe> ParseUnsafePipeReason(std::string_view reason) {
  const auto words = Words(reason);
  if (words.size() != 3 || words[0] != kEnginePipeUnsafe) return std::nullopt;
  auto socket = Unescape(words[1]);
  const auto fault = ParsePipeFaultWord(words[2]);
  if (!socket || socket->empty() || !fault) return std::nullopt;
  return UnsafePipe{std::move(*socket), *fault};
}

std::string FormatReady(const Ready& ready) {
  std::string line(kReady);
  if (ready.version) line += ' ' + std::to_string(*ready.version);
  if (ready.public_route) line += ' ' + std::string(kPublicRoute);
  return line;
}

std::optional<Ready> ParseReady(std::string_view line) {
  const auto words = Words(line);
  if (words.front() != kReady) return std::nullopt;
  Ready ready;
  auto word = words.begin() + 1;
  // The version is optional: a word that is no number leaves it empty and is tried as the route
  // next. Any word left after that refuses the line.
  if (word != words.end()) {
    ready.version = WholeNumber<unsigned>(*word);
    if (ready.version) ++word;
  }
  if (word != words.end() && *word == kPublicRoute) {
    ready.public_route = true;
    ++word;
  }
  if (word != words.end()) return std::nullopt;
  return ready;
}

std::string FormatRequest(const ConvertRequest& request) {
  return std::string(kConvert) + Escape(request.document_path) + ' ' + Escape(request.text_path);
}

std::optional<ConvertRequest> ParseRequest(std::string_view line) {
  if (!line.starts_with(kConvert)) return std::nullopt;
  line.remove_prefix(kConvert.size());
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  auto document = Unescape(line.substr(0, blank));
  // A second blank would stay in this part, where Unescape refuses it.
  auto text = Unescape(line.substr(blank + 1));
  if (!document || !text || document->empty() || text->empty()) return std::nullopt;
  return ConvertRequest{std::move(*document), std::move(*text)};
}

std::string ErrorReply(std::string_view reason) { return std::string(kErrorPrefix) + std::string(reason); }

std::optional<std::string> ErrorReason(std::string_view line) {
  if (!line.starts_with(kErrorPrefix)) return std::nullopt;
  // The reason is the rest of the line, unescaped, and may be empty, which differs from nullopt
  // for a line that is no error.
  return std::string(line.substr(kErrorPrefix.size()));
}

}  // namespace tessaly::convert_protocol
