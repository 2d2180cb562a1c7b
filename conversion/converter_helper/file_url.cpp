/*
 * Turns a path's native bytes into a file URL, leaving slashes as separators.
 */
#include "conversion/converter_helper/file_url.h"

#include <cstdio>

namespace tessaly::converter_helper {
namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_' || byte == '.' || byte == '~' || byte == '/';
}

}  // namespace

std::string FileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (const char c : path.native()) {
    // Unsigned, so a byte above 0x7F is not sign-extended for the format: 0xC3 gives "%C3", which
    // with its terminator fills the four characters of hex.
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      url += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      url += hex;
    }
  }
  return url;
}

}  // namespace tessaly::converter_helper
