#include "conversion/convert_protocol.h"

#include <gtest/gtest.h>

namespace tessaly::convert_protocol {
namespace {

TEST(ConvertProtocol, PathsWithAnyBytesTravelOnOneLine) {
  const ConvertRequest request{"/tmp/a b%c\t\xE7\x94\xB2\n.doc", "/tmp/x y.txt"};
  const std::string line = FormatRequest(request);
  EXPECT_EQ(line.find_first_of("\n\t"), std::string::npos);
  EXPECT_EQ(line, "convert /tmp/a%20b%25c%09\xE7\x94\xB2%0A.doc /tmp/x%20y.txt");
  EXPECT_EQ(ParseRequest(line), request);
}

TEST(ConvertProtocol, RefusesMalformedRequests) {
  for (const char* line :
       {"", "quit", "convert ", "convert /a", "convert /a /b /c", "convert /a%2 /b", "convert /a%zz /b"}) {
    EXPECT_EQ(ParseRequest(line), std::nullopt) << line;
  }
}

TEST(ConvertProtocol, ErrorRepliesCarryTheirReason) {
  EXPECT_EQ(ErrorReason(ErrorReply(kNotWordFile)), std::string(kNotWordFile));
  EXPECT_EQ(ErrorReason("ok"), std::nullopt);
}

}  // namespace
}  // namespace tessaly::convert_protocol
