#include "workflow/run_record.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk.h"

namespace tessaly {
namespace {

const ContentDigest kDigest = ContentDigest::Of("content");

std::string DigestText() { return std::to_string(kDigest.size) + " " + kDigest.hash; }

// The record names each document by its code page 936 spelling, as AddList.Txt does,
// and reading it gives back the same paths.
TEST(RunRecordText, NamesTheDocumentsInCodePage936AndReadsThemBack) {
  const RunRecord record{1, kDigest, kDigest, {{"/文档/a建议书.doc", kDigest}, {"/文档/a草案.doc", kDigest}}};
  const std::string text = FormatRunRecord(record);
  EXPECT_EQ(text, "tessaly run record 3\nstatements 1\ncommands " + DigestText() + "\nlist " + DigestText() +
                      "\ndocument " + DigestText() + " " + Gbk("/文档/a建议书.doc") + "\ndocument " + DigestText() +
                      " " + Gbk("/文档/a草案.doc") + "\n");
  EXPECT_EQ(ParseRunRecord(text), record);
}

// A document named in bytes that are no code page 936 text makes no record of a run.
TEST(RunRecordText, ANameThatIsNoCodePage936TextIsNoRecord) {
  const std::string text = FormatRunRecord({1, kDigest, kDigest, {}}) + "document " + DigestText() + " /d/\xFF.doc\n";
  EXPECT_EQ(ParseRunRecord(text), std::nullopt);
}

}  // namespace
}  // namespace tessaly
