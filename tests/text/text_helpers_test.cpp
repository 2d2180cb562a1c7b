/*
 * Checks the text helpers that work on code page 936 bytes: changing width, normalising lines,
 * doubling quotes, recognising numbers, upper-casing and splitting. A recurring concern is that
 * the second byte of a double-byte character can look like ASCII and must not be treated as such,
 * and that broken input still gives a fixed result.
 */
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include "text/gbk.h"
#include "text/normalise.h"

namespace tessaly {
namespace {

TEST(WidthConversion, FullWidthUsesTheWidthTable) {
  EXPECT_EQ(ToFullWidth("TC 12"), Gbk("ＴＣ　１２"));
  // These four do not follow the plain rule of lead byte A3 and the ASCII code plus 80 hex, which
  // "A" below does: 41 becomes A3 C1.
  EXPECT_EQ(ToFullWidth("\""), "\xA1\xB0");
  EXPECT_EQ(ToFullWidth("$"), "\xA1\xE7");
  EXPECT_EQ(ToFullWidth("."), "\xA1\xA3");
  EXPECT_EQ(ToFullWidth("~"), "\xA1\xAB");
  EXPECT_EQ(ToFullWidth("A"), "\xA3\xC1");
  EXPECT_EQ(ToFullWidth(""), "");
}

TEST(WidthConversion, FullWidthLeavesDoubleByteCharactersAlone) {
  // 乗 is 81 5C in code page 936: its trail byte is "\" and must not be widened.
  const std::string text =
      "\x81\x5C"
      "a";
  // The pair passes through whole, and only the "a" after it is widened: 61 hex plus 80 gives A3
  // E1.
  EXPECT_EQ(ToFullWidth(text), "\x81\x5C\xA3\xE1");
  // Control characters lie outside the printable range and have no wide form.
  EXPECT_EQ(ToFullWidth("\t\x7F"), "\t\x7F");
}

TEST(WidthConversion, FromFullWidthInvertsToFullWidthOnPrintableAscii) {
  std::string ascii;
  for (char c = 32; c <= 126; ++c) ascii += c;
  EXPECT_EQ(FromFullWidth(ToFullWidth(ascii)), ascii);
}

TEST(WidthConversion, FromFullWidthExamples) {
  struct Case {
    const char* utf8_input;
    const char* utf8_expected;
  };
  // A run of dashes gives a single "-", whether one, two or three long. Only the opening quotation
  // mark is narrowed, as it is the one that ToFullWidth produces; the closing one stays.
  const Case cases[] = {
      {"１２３", "123"}, {"ＧＢ／Ｔ", "GB/T"}, {"。", "."},      {"“引”", "\"引”"}, {"　", " "},      {"——", "-"},
      {"a—b", "a-b"},    {"———x—", "-x-"},     {"it's", "it's"}, {"it＇s", "it's"}, {"中文", "中文"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromFullWidth(Gbk(c.utf8_input)), Gbk(c.utf8_expected)) << c.utf8_input;
  }
}

TEST(NormaliseLineTest, NarrowsTheWidthThenDoublesEveryQuoteOnce) {
  EXPECT_EQ(NormaliseLine(Gbk("ＧＢ／Ｔ　１２——３")), "GB/T 12-3");
  EXPECT_EQ(NormaliseLine("it's"), "it''s");
  EXPECT_EQ(NormaliseLine(Gbk("it＇s")), "it''s");  // a full-width quote is doubled as well
  // Widened, narrowed again and then doubled: the one quote must end up as two, not four.
  EXPECT_EQ(NormaliseLine(ToFullWidth("a'b")), "a''b");
}

TEST(WidthConversion, MalformedBytesGiveDefinedResults) {
  EXPECT_EQ(FromFullWidth("ab\xA3"), "ab\xA3");  // lone lead byte at the end
  EXPECT_EQ(FromFullWidth(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(FromFullWidth("\xA1"), "\xA1");
  EXPECT_EQ(ToFullWidth("\xFE"), "\xFE");
  EXPECT_EQ(UpperText("\xFF"
                      "a"),
            "\xFF"
            "A");
}

TEST(EscapeQuotesTest, DoublesEverySingleQuote) {
  // Three quotes become six, each doubled by itself even where two are adjacent.
  EXPECT_EQ(EscapeQuotes("'a''"), "''a''''");
  EXPECT_EQ(EscapeQuotes("none"), "none");
}

TEST(IsNumberTest, FollowsTheNumberGrammar) {
  // Leading spaces are allowed, and a lone "." counts as a number.
  for (const char* text : {"2005", " 12", "-3.5", "1e3", "5.", ".", "+1", "1.5E-2", "007"}) {
    EXPECT_TRUE(IsNumber(text)) << text;
  }
  // Trailing spaces, a tab in front, a bare sign and an exponent without digits are all refused.
  for (const char* text : {"", "   ", "+", "12a", "1 2", "3 ", "1.2.3", "1e", "e3", "\t1", "1e+"}) {
    EXPECT_FALSE(IsNumber(text)) << '"' << text << '"';
  }
  EXPECT_FALSE(IsNumber(Gbk("１２")));
}

TEST(UpperTextTest, UpperCasesAsciiLettersOnly) {
  EXPECT_EQ(UpperText("gb/t 1-2000"), "GB/T 1-2000");
  // A double-byte character whose trail byte is a letter stays.
  const std::string trail_letter = "\x81\x61";
  // The byte 61 hex is an "a" by itself; here it is the second half of a character, so only the
  // "x" changes.
  EXPECT_EQ(UpperText(trail_letter + "x"), trail_letter + "X");
}

TEST(SplitAtFirstTest, CutsAtTheFirstSeparatorOnly) {
  // A text without a separator and one that ends in it give the same result, so the caller cannot
  // tell "abc" from "abc,".
  const struct {
    const char* text;
    const char* before;
    const char* after;
  } cases[] = {
      {"GB 1-2005,GB 3-2006", "GB 1-2005", "GB 3-2006"},
      {"a,b,c", "a", "b,c"},
      {"abc", "abc", ""},
      {",abc", "", "abc"},
      {"abc,", "abc", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const SplitText split = SplitAtFirst(c.text, ",");
    EXPECT_EQ(split.before, c.before) << c.text;
    EXPECT_EQ(split.after, c.after) << c.text;
  }
  EXPECT_EQ(SplitAtFirst("a; b", "; ").after, "b");  // a separator of several bytes
}

}  // namespace
}  // namespace tessaly
