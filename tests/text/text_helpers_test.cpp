#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

TEST(WidthConversion, FullWidthUsesTheWidthTable) {
  EXPECT_EQ(ToFullWidth("TC 12"), Gbk("ＴＣ　１２"));
  EXPECT_EQ(ToFullWidth("\""), "\xA1\xB0");
  EXPECT_EQ(ToFullWidth("$"), "\xA1\xE7");
  EXPECT_EQ(ToFullWidth("."), "\xA1\xA3");
  EXPECT_EQ(ToFullWidth("~"), "\xA1\xAB");
  EXPECT_EQ(ToFullWidth("A"), "\xA3\xC1");
  EXPECT_EQ(ToFullWidth(""), "");
}

TEST(WidthConversion, FullWidthLeavesDoubleByteCharactersAlone) {
  // 乗 is 81 5C in code page 936: its trail byte is "\" and must not be widened.
  const std::string text = "\x81\x5C" "a";
  EXPECT_EQ(ToFullWidth(text), "\x81\x5C\xA3\xE1");
  EXPECT_EQ(ToFullWidth("\t\x7F"), "\t\x7F");
}

TEST(WidthConversion, HalfWidthInvertsFullWidthOnPrintableAscii) {
  std::string ascii;
  for (char c = 32; c <= 126; ++c) {
    if (c != '\'') ascii += c;
  }
  EXPECT_EQ(ToHalfWidth(ToFullWidth(ascii)), ascii);
  EXPECT_EQ(ToHalfWidth(ToFullWidth("a'b")), "a''b");
}

TEST(WidthConversion, HalfWidthExamples) {
  struct Case {
    const char* utf8_input;
    const char* utf8_expected;
  };
  const Case cases[] = {
      {"１２３", "123"},
      {"ＧＢ／Ｔ", "GB/T"},
      {"。", "."},
      {"“引”", "\"引”"},
      {"　", " "},
      {"——", "-"},
      {"a—b", "a-b"},
      {"———x—", "-x-"},
      {"it's", "it''s"},
      {"it＇s", "it''s"},
      {"中文", "中文"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHalfWidth(Gbk(c.utf8_input)), Gbk(c.utf8_expected)) << c.utf8_input;
  }
}

TEST(WidthConversion, MalformedBytesGiveDefinedResults) {
  EXPECT_EQ(ToHalfWidth("ab\xA3"), "ab\xA3");      // lone lead byte at the end
  EXPECT_EQ(ToHalfWidth(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(ToHalfWidth("\xA1"), "\xA1");
  EXPECT_EQ(ToFullWidth("\xFE"), "\xFE");
  EXPECT_EQ(UpperText("\xFF" "a"), "\xFF" "A");
}

TEST(EscapeQuotesTest, DoublesEverySingleQuote) {
  EXPECT_EQ(EscapeQuotes("'a''"), "''a''''");
  EXPECT_EQ(EscapeQuotes("none"), "none");
}

TEST(IsNumberTest, FollowsTheNumberGrammar) {
  for (const char* text : {"2005", " 12", "-3.5", "1e3", "5.", ".", "+1", "1.5E-2", "007"}) {
    EXPECT_TRUE(IsNumber(text)) << text;
  }
  for (const char* text : {"", "   ", "+", "12a", "1 2", "3 ", "1.2.3", "1e", "e3", "\t1", "1e+"}) {
    EXPECT_FALSE(IsNumber(text)) << '"' << text << '"';
  }
  EXPECT_FALSE(IsNumber(Gbk("１２")));
}

TEST(UpperTextTest, UpperCasesAsciiLettersOnly) {
  EXPECT_EQ(UpperText("gb/t 1-2000"), "GB/T 1-2000");
  // A double-byte character whose trail byte is a letter stays.
  const std::string trail_letter = "\x81\x61";
  EXPECT_EQ(UpperText(trail_letter + "x"), trail_letter + "X");
}

TEST(SplitAtTest, TakesThePartBeforeTheSeparator) {
  EXPECT_EQ(SplitAt("GB 1-2005,GB 3-2006", ","), "GB 1-2005");
  EXPECT_EQ(SplitAt("abc", ","), "abc");
  EXPECT_EQ(SplitAt(",abc", ","), "");
}

}  // namespace
}  // namespace tessaly
