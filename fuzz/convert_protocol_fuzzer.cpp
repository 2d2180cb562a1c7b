// The helper protocol's readers on any line: a request that parses formats back to the
// same request, and an error reply gives back its reason.
#include <cstdint>
#include <cstdlib>
#include <string>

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
  // Any two paths survive the trip through a request line.
  if (line.empty()) return 0;
  const protocol::ConvertRequest request{line, std::string(line.rbegin(), line.rend())};
  if (protocol::ParseRequest(protocol::FormatRequest(request)) != request) std::abort();
  return 0;
}
