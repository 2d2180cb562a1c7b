/*
 * Pins the exact spelling of the lines and arguments that pass between the converter and its
 * helper. Most tests work both ways: a value is formatted, compared with a literal, and parsed
 * back to an equal value. The parsers are then given near misses and must return nullopt rather
 * than a partly filled result. The tests share no state, so their order does not matter.
 */
#include "conversion/convert_protocol.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tessaly::convert_protocol {
namespace {

TEST(ConvertProtocol, PathsWithAnyBytesTravelOnOneLine) {
  const ConvertRequest request{"/tmp/a b%c\t\xE7\x94\xB2\n.doc", "/tmp/x y.txt"};
  const std::string line = FormatRequest(request);
  EXPECT_EQ(line.find_first_of("\n\t"), std::string::npos);
  // A blank separates the two paths, so blanks inside a path become %20, and the percent sign
  // itself becomes %25 or decoding would be ambiguous. The bytes of the Chinese character pass
  // through unescaped.
  EXPECT_EQ(line, "convert /tmp/a%20b%25c%09\xE7\x94\xB2%0A.doc /tmp/x%20y.txt");
  EXPECT_EQ(ParseRequest(line), request);
}

TEST(ConvertProtocol, RefusesMalformedRequests) {
  // Too few paths, too many, an escape cut off after one digit (%2) and one that is not
  // hexadecimal (%zz). "quit" is no conversion request either.
  for (const char* line :
       {"", "quit", "convert ", "convert /a", "convert /a /b /c", "convert /a%2 /b", "convert /a%zz /b"}) {
    EXPECT_EQ(ParseRequest(line), std::nullopt) << line;
  }
}

TEST(ConvertProtocol, TheReadyLineCarriesTheVersionAndTheRoute) {
  const std::pair<Ready, const char*> lines[] = {
      {{kVersion, false}, "ready 2"},
      {{kVersion, true}, "ready 2 public"},
      {{7, false}, "ready 7"},
      // As helpers from before the versioned handshake announced themselves.
      {{std::nullopt, false}, "ready"},
      {{std::nullopt, true}, "ready public"},
  };
  // The first two rows spell the number 2, so changing kVersion fails them until their text is
  // changed too.
  for (const auto& [ready, line] : lines) {
    EXPECT_EQ(FormatReady(ready), line);
    EXPECT_EQ(ParseReady(line), ready) << line;
  }
  // Blanks and word order count: a trailing blank, a doubled one or the route before the version
  // is refused, as is a number too large for 32 bits.
  for (const char* line : {"", "ok", "readyx", "ready ", "ready  2", "ready 2 public x", "ready public 2", "ready -1",
                           "ready 99999999999", "error engine-kit"}) {
    EXPECT_EQ(ParseReady(line), std::nullopt) << line;
  }
}

TEST(ConvertProtocol, TheHelpersArgumentsNameItsStarter) {
  const HelperArguments arguments{"/usr/lib/libreoffice/program", "/home/a b/.cache/tessaly/lo-profile", 4242};
  const auto words = FormatArguments(arguments);
  EXPECT_EQ(words,
            (std::vector<std::string>{"/usr/lib/libreoffice/program", "/home/a b/.cache/tessaly/lo-profile", "4242"}));
  EXPECT_EQ(ParseArguments(words), arguments);
  const std::vector<std::vector<std::string>> not_a_helpers = {{},
                                                               {"/p", "/q"},
                                                               {"/p", "/q", "1", "x"},
                                                               {"", "/q", "1"},
                                                               {"/p", "/q", "0"},
                                                               {"/p", "/q", "12x"},
                                                               {"/p", "/q", "-3"}};
  // The message gives only the word count, so the last four cases, all of three words, look alike
  // in a failure.
  for (const auto& wrong : not_a_helpers) EXPECT_EQ(ParseArguments(wrong), std::nullopt) << wrong.size();
}

TEST(ConvertProtocol, ErrorRepliesCarryTheirReason) {
  EXPECT_EQ(ErrorReason(ErrorReply(kNotWordFile)), std::string(kNotWordFile));
  EXPECT_EQ(ErrorReason("ok"), std::nullopt);
}

}  // namespace
TEST(ConvertProtocol, ARefusedPipeTravelsWithItsSocketAndFault) {
  // The socket path holds a blank, so it must survive two wrappings: into the reason, then the
  // reason into an error reply.
  const UnsafePipe unsafe{"/tmp/OSL_PIPE_1000_tessaly-0f a", PipeFault::kForeignPeer};
  const std::string reason = UnsafePipeReason(unsafe);
  EXPECT_EQ(ErrorReason(ErrorReply(reason)), reason);
  EXPECT_EQ(ParseUnsafePipeReason(reason), unsafe);
  // In turn: another reason, no socket, no fault, an unknown fault word, and a well-formed tail
  // behind the wrong reason.
  for (const char* other : {"engine-pipe", "engine-pipe-unsafe", "engine-pipe-unsafe /tmp/x",
                            "engine-pipe-unsafe /tmp/x odd", "engine-kit /tmp/x foreign-peer"}) {
    EXPECT_EQ(ParseUnsafePipeReason(other), std::nullopt) << other;
  }
}

}  // namespace tessaly::convert_protocol
