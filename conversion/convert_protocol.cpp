#include "conversion/convert_protocol.h"

#include <cstdio>

namespace tessaly::convert_protocol {
namespace {

constexpr std::string_view kConvert = "convert ";

bool NeedsEscape(unsigned char byte) { return byte <= ' ' || byte == '%' || byte == 0x7F; }

std::string Escape(std::string_view bytes) {
  std::string result;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!NeedsEscape(byte)) {
      result += c;
      continue;
    }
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
    if (NeedsEscape(static_cast<unsigned char>(text[i])) && text[i] != '%') return std::nullopt;
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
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

std::string FormatRequest(const ConvertRequest& request) {
  return std::string(kConvert) + Escape(request.document_path) + ' ' + Escape(request.text_path);
}

std::optional<ConvertRequest> ParseRequest(std::string_view line) {
  if (!line.starts_with(kConvert)) return std::nullopt;
  line.remove_prefix(kConvert.size());
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  auto document = Unescape(line.substr(0, blank));
  auto text = Unescape(line.substr(blank + 1));
  if (!document || !text || document->empty() || text->empty()) return std::nullopt;
  return ConvertRequest{std::move(*document), std::move(*text)};
}

std::string ErrorReply(std::string_view reason) { return std::string(kErrorPrefix) + std::string(reason); }

std::optional<std::string> ErrorReason(std::string_view line) {
  if (!line.starts_with(kErrorPrefix)) return std::nullopt;
  return std::string(line.substr(kErrorPrefix.size()));
}

}  // namespace tessaly::convert_protocol
