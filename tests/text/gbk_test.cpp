/*
 * Checks conversion between UTF-8 and code page 936: the strict functions give no value for input
 * they cannot convert, while the lossy one and PathText put a mark in its place and keep the rest.
 */
#include "text/gbk.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(GbkConversion, RoundTripsChineseText) {
  const std::string gbk = Gbk("建议书.doc");
  EXPECT_EQ(gbk, "\xBD\xA8\xD2\xE9\xCA\xE9.doc");
  EXPECT_EQ(GbkToUtf8(gbk), "建议书.doc");
}

TEST(GbkConversion, StrictConversionsRefuseWhatTheyCannotSpell) {
  EXPECT_FALSE(GbkToUtf8("\xA3"));              // lone lead byte
  EXPECT_FALSE(Utf8ToGbk("\xF0\x9F\x98\x80"));  // an emoji has no code page 936 form
}

TEST(GbkConversion, LossyConversionMarksBadBytes) {
  EXPECT_EQ(GbkToUtf8Lossy("a\xFF"
                           "b"),
            "a\xEF\xBF\xBD"
            "b");
  // A lead byte that the text ends on still gives one U+FFFD.
  EXPECT_EQ(GbkToUtf8Lossy("ab\xA3"), "ab\xEF\xBF\xBD");
}

TEST(GbkConversion, PathTextReplacesUnspellableCharacters) {
  EXPECT_EQ(PathText("/tmp/建议书.doc"), "/tmp/" + Gbk("建议书.doc"));
  EXPECT_EQ(PathText("/tmp/\xF0\x9F\x98\x80x"), "/tmp/?x");
}

}  // namespace
}  // namespace tessaly
