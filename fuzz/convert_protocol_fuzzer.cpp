// The helper contract's readers on any line: a request, a ready line or the helper's
// arguments that parse give the same once formatted and parsed again, and an error reply
// gives back its reason.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/convert_protocol.h"

namespace protocol = tessaly::convert_protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (const auto request = protocol::ParseRequest(line)) {
    if (protocol::ParseRequest(protocol::FormatRequest(*request)) != request) std::abort();
  }
  if (const auto reason = protocol::ErrorReason(line)) {
    if (protocol::ErrorReply(*reason) != line) std::abort();
  }
  if (const auto ready = protocol::ParseReady(line)) {
    if (protocol::ParseReady(protocol::FormatReady(*ready)) != ready) std::abort();
  }
  // The line's words, parted by NUL as /proc gives a process's arguments.
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= line.size();) {
    const auto end = std::min(line.find('\0', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  if (const auto arguments = protocol::ParseArguments(words)) {
    if (protocol::ParseArguments(protocol::FormatArguments(*arguments)) != arguments) std::abort();
  }
  // Any two paths survive the trip through a request line.
  if (line.empty()) return 0;
  const protocol::ConvertRequest request{line, std::string(line.rbegin(), line.rend())};
  if (protocol::ParseRequest(protocol::FormatRequest(request)) != request) std::abort();
  return 0;
}
