// The helper's serve loop against a stand-in engine: what it replies, in which order, and
// what it writes, without an office. The converter tests run it with the real engine.
#include "conversion/helper_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "conversion/convert_protocol.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
namespace protocol = convert_protocol;
using Lines = std::vector<std::string>;

// Lays out each document as the one paragraph of its file name, or fails it with the
// reason it was given; records the documents it was asked for.
class StandInEngine : public LayoutEngine {
 public:
  // An empty `failure` means the engine started; any other text is the reason it did not.
  explicit StandInEngine(std::string failure = {}, bool public_route = false)
      : failure_(std::move(failure)), public_route_(public_route) {}

  bool Started() const override { return failure_.empty(); }
  const std::string& Failure() const override { return failure_; }
  bool OnPublicRoute() const override { return public_route_; }
  // The document is recorded before its failure is looked up, so Asked() also lists those that
  // failed. The name is widened byte by byte, which is right only for ASCII names. The paragraph
  // has no line ends, so it becomes a single line of text.
  std::optional<std::string> LayOut(const fs::path& document, std::vector<LaidOutParagraph>& paragraphs) override {
    const std::string name = document.filename().string();
    asked_.push_back(name);
    if (const auto failing = failing_.find(name); failing != failing_.end()) return failing->second;
    paragraphs = {{std::u16string(name.begin(), name.end()), {}, {}}};
    return std::nullopt;
  }

  // Keyed by the bare file name, without its folder; a second call for the same name replaces the
  // reason.
  void Fail(const std::string& document_name, std::string_view reason) {
    failing_[document_name] = std::string(reason);
  }
  const Lines& Asked() const { return asked_; }

 private:
  std::string failure_;
  bool public_route_;
  std::map<std::string, std::string, std::less<>> failing_;
  Lines asked_;
};

// Each test builds its own fixture and engine, so files, planned failures and recorded documents
// do not carry over from one test to the next.
class HelperLoopTest : public ::testing::Test {
 protected:
  test::TempDir folder_;

  // A document the loop takes for a Word file.
  fs::path WordFile(const std::string& name) const {
    // A real form is needed because the loop turns away files that are not Word documents before
    // it asks the engine. It is read once and reused for every file written; TESSALY_SOURCE_DIR
    // must be set.
    static const std::string form =
        test::ReadFileBytes(fs::path(std::getenv("TESSALY_SOURCE_DIR")) / "tests/conversion/fixtures/form.doc");
    return folder_.Write(name, form);
  }
  // Takes the name without its extension: "first" gives first.txt in the test's folder. Nothing is
  // created here, so a test can check that a text is absent.
  fs::path TextOf(const std::string& name) const { return folder_.Path() / (name + ".txt"); }
  // FormatRequest gives the line without its end, and the loop reads line by line, so the newline
  // is added here.
  std::string Request(const fs::path& document, const fs::path& text) const {
    return protocol::FormatRequest({document.string(), text.string()}) + "\n";
  }

  // The lines replied, after the ready line.
  Lines Serve(StandInEngine& engine, const std::string& input, bool expect_served = true) const {
    std::istringstream requests(input);
    Lines replies;
    // Each reply is copied into a string, as the view need not outlive the call.
    EXPECT_EQ(ServeRequests(engine, requests, [&](std::string_view line) { replies.emplace_back(line); }),
              expect_served);
    // Element 0 is the ready line itself, so callers compare the answers from begin() + 1.
    return replies;
  }
};

TEST_F(HelperLoopTest, AnnouncesTheContractsVersionAndItsRoute) {
  for (const bool public_route : {false, true}) {
    StandInEngine engine({}, public_route);
    // With no input the loop still announces itself, then ends as served.
    const Lines replies = Serve(engine, "");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(protocol::ParseReady(replies[0]), (protocol::Ready{protocol::kVersion, public_route}));
  }
}

TEST_F(HelperLoopTest, AnEngineThatDidNotStartIsReportedAndNothingIsRead) {
  StandInEngine engine{std::string(protocol::kEngineKitFailed)};
  // The stream is built here instead of through Serve() because its read position is checked
  // afterwards.
  std::istringstream requests(Request(WordFile("a.doc"), TextOf("a")));
  Lines replies;
  EXPECT_FALSE(ServeRequests(engine, requests, [&](std::string_view line) { replies.emplace_back(line); }));
  // The error takes the place of the ready line; it is the only reply.
  EXPECT_EQ(replies, Lines{protocol::ErrorReply(protocol::kEngineKitFailed)});
  // Position 0 shows that the waiting request was not consumed.
  EXPECT_EQ(requests.tellg(), 0);
  EXPECT_TRUE(engine.Asked().empty());
}

TEST_F(HelperLoopTest, AnswersEveryRequestInOrderUntilTheEndOfInput) {
  StandInEngine engine;
  engine.Fail("locked.doc", protocol::kCannotLoad);
  // Seven requests: two good ones enclose one of each failure, so the last proves that the loop
  // goes on after every kind of error.
  const std::string input = Request(WordFile("first.doc"), TextOf("first")) + "convert nonsense\n" +
                            Request(WordFile("locked.doc"), TextOf("locked")) +
                            Request(folder_.Path() / "missing.doc", TextOf("missing")) +
                            Request(folder_.Write("plain.doc", "not a Word file"), TextOf("plain")) +
                            Request(WordFile("unwritable.doc"), folder_.Path() / "no-folder" / "x.txt") +
                            Request(WordFile("last.doc"), TextOf("last"));

  const Lines replies = Serve(engine, input);
  const Lines expected = {std::string(protocol::kOk),
                          protocol::ErrorReply(protocol::kBadRequest),
                          protocol::ErrorReply(protocol::kCannotLoad),
                          protocol::ErrorReply(protocol::kMissing),
                          protocol::ErrorReply(protocol::kNotWordFile),
                          protocol::ErrorReply(protocol::kCannotWrite),
                          std::string(protocol::kOk)};
  // Seven answers and the ready line make eight. ASSERT ends the test here on a mismatch, before
  // the iterator arithmetic below relies on there being a first element.
  ASSERT_EQ(replies.size(), expected.size() + 1);
  EXPECT_EQ(Lines(replies.begin() + 1, replies.end()), expected);
  // Only the Word files reach the engine, in the order asked.
  EXPECT_EQ(engine.Asked(), (Lines{"first.doc", "locked.doc", "unwritable.doc", "last.doc"}));
  // The one paragraph, the file name, is written as one line ended by CR LF.
  EXPECT_EQ(test::ReadFileBytes(TextOf("first")), "first.doc\r\n");
  EXPECT_EQ(test::ReadFileBytes(TextOf("last")), "last.doc\r\n");
  // A refused or failed document leaves no text behind. "unwritable" is not listed, as its text
  // was to go into a folder that does not exist.
  for (const char* failed : {"locked", "missing", "plain"}) EXPECT_FALSE(fs::exists(TextOf(failed))) << failed;
}

TEST_F(HelperLoopTest, StopsAtQuit) {
  StandInEngine engine;
  const Lines replies =
      Serve(engine, Request(WordFile("a.doc"), TextOf("a")) + "quit\n" + Request(WordFile("b.doc"), TextOf("b")));
  // The ready line and the answer for a.doc: "quit" itself gets no reply, and b.doc behind it is
  // not reached. Serve() also checks that ending this way counts as served.
  EXPECT_EQ(replies.size(), 2u);
  EXPECT_EQ(engine.Asked(), Lines{"a.doc"});
}

TEST_F(HelperLoopTest, MalformedRequestsAreRefusedOneByOne) {
  StandInEngine engine;
  // Even an empty line is answered, so replies stay in step with requests. The command is
  // case-sensitive, and "quit now" does not end the loop: were it taken for "quit", the reply
  // after it would be absent.
  const Lines malformed = {"",
                           "convert",
                           "convert /a",
                           "convert /a /b /c",
                           "convert /a%zz /b",
                           "CONVERT /a /b",
                           "quit now",
                           std::string(protocol::kOk)};
  std::string input;
  for (const auto& line : malformed) input += line + "\n";
  const Lines replies = Serve(engine, input);
  EXPECT_EQ(Lines(replies.begin() + 1, replies.end()),
            Lines(malformed.size(), protocol::ErrorReply(protocol::kBadRequest)));
  // Parsing fails before any document is opened, so the engine is not asked.
  EXPECT_TRUE(engine.Asked().empty());
}

}  // namespace
}  // namespace tessaly
