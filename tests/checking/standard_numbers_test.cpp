/*
 * Feeds copied sample numbers and comma-separated lists of revised standard numbers to their two
 * checks and compares the information lines that come out. The tables are in UTF-8: a helper turns
 * each value into code page 936, runs the check on a log of its own and turns the shown lines
 * back. Since Numbered puts a running number before each expected body, both the count and the
 * order of the messages are tested. Two further tests pass raw odd bytes and ask only for at least
 * one message.
 */
#include "checking/standard_numbers.h"

#include <gtest/gtest.h>

#include "tests/checking/rule_runner.h"
#include "text/normalise.h"

namespace tessaly {
namespace {

using test::Lines;
using test::Numbered;

// An empty list of bodies means that the check must accept the value without a message.
struct NumberCase {
  std::string value;      // UTF-8, turned into code page 936 before the check
  Lines expected_bodies;  // UTF-8
};

// The value as the normalised template text holds it.
Lines CheckedSample(const std::string& value) {
  CheckLog log;
  CheckCopiedSampleNumber(NormaliseLine(Gbk(value)), log);
  return test::Utf8Lines(test::ShownNotes(log.Notes()).information);
}

// Unlike CheckedSample this does not normalise, so the check gets the list with its spaces and
// commas just as the table writes them.
Lines CheckedRevised(const std::string& list) {
  CheckLog log;
  CheckRevisedNumbers(Gbk(list), log);
  return test::Utf8Lines(test::ShownNotes(log.Notes()).information);
}

// One value can give several messages: "HSB 17-1234" fails on the prefix, the class and the
// format, in that order. The rows that lack the dash get no message on class or format. The class
// is compared by its value, so 0016 passes as 16, and the twenty nines are out of range rather
// than not digits.
TEST(CopiedSampleNumber, ReportsEachFormatFault) {
  const std::string caption = "被复制标样号: ";
  const std::string not_gsb = " 输入有误:应该以GSB开头;";
  const std::string no_dash = " 输入有误:缺少\"-\";";
  const std::string class_digits = " 输入有误:GSB后边应该是两位数字;";
  const std::string class_range = " 输入有误:GSB后边应该是01~16;";
  const std::string format = " 输入格式有误:GSB **-****-****;";
  const std::vector<NumberCase> cases = {
      {"GSB 07-1234-2008", {}},
      {"gsb07-1234-2008", {}},
      {"  GSB 07 - 1234 - 2008  ", {}},
      {"GSB 00-1234-2008", {}},
      {"GSB 16-1-2008", {}},
      {"GSB 0016-1-2008", {}},
      {"GSB 07--2008", {}},                      // the serial part is not examined
      {"GSB 07-1234-1e30", {}},                  // the year is a number of four bytes
      {"ＧＳＢ　０７－１２３４－２００８", {}},  // full-width forms count as ASCII
      {"GSB 17-1234-2008", {caption + "GSB 17-1234-2008" + class_range}},
      {"GSB+17-1234-2008", {caption + "GSB+17-1234-2008" + class_range}},
      {"GSB -1-1234-2008", {caption + "GSB -1-1234-2008" + class_digits, caption + "GSB -1-1234-2008" + format}},
      {"GSB 99999999999999999999-1-2008", {caption + "GSB 99999999999999999999-1-2008" + class_range}},
      {"GSBAB-1234-2008", {caption + "GSBAB-1234-2008" + class_digits}},
      {"GSB 1.5-1234-2008", {caption + "GSB 1.5-1234-2008" + class_digits}},
      {"GSB-07-2008", {caption + "GSB-07-2008" + class_digits}},
      {"GSB 07 1234 2008", {caption + "GSB 07 1234 2008" + no_dash}},
      {"GS-07-1234-2008", {caption + "GS-07-1234-2008" + not_gsb, caption + "GS-07-1234-2008" + no_dash}},
      {"HSB", {caption + "HSB" + not_gsb, caption + "HSB" + no_dash}},
      {"GSB 07-1234", {caption + "GSB 07-1234" + format}},
      {"GSB 07-1234-08", {caption + "GSB 07-1234-08" + format}},
      {"GSB 07-1234-2008-1", {caption + "GSB 07-1234-2008-1" + format}},
      {"GSB 07-1234-20 8", {caption + "GSB 07-1234-20 8" + format}},
      {"GSB 07-1234-", {caption + "GSB 07-1234-" + format}},
      {"HSB 07-1234-2008", {caption + "HSB 07-1234-2008" + not_gsb}},
      {"HSB 17-1234",
       {caption + "HSB 17-1234" + not_gsb, caption + "HSB 17-1234" + class_range, caption + "HSB 17-1234" + format}},
      {"ｇｓｂ１７－１－２００８", {caption + "GSB17-1-2008" + class_range}},
      {"GSB 17-1'-2008", {caption + "GSB 17-1''-2008" + class_range}},  // doubled once, as the text holds it
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(CheckedSample(c.value), Numbered(c.expected_bodies)) << c.value;
  }
}

// A text checked as it stands (the check and analyse commands' --raw): full-width
// forms still count as ASCII, and the check adds no quotes of its own.
TEST(CopiedSampleNumber, NarrowsATextNeverNormalisedWithoutDoublingItsQuotes) {
  // The class 17 is wrong on purpose: a number without fault adds no line, and then the narrowed
  // text could not be seen. Here the check itself turns the full-width letters and digits into
  // "GSB17-1'-2008".
  CheckLog log;
  CheckCopiedSampleNumber(Gbk("ｇｓｂ１７－１'－２００８"), log);
  EXPECT_EQ(test::Utf8Lines(test::ShownNotes(log.Notes()).information),
            Numbered({"被复制标样号: GSB17-1'-2008 输入有误:GSB后边应该是01~16;"}));
}

TEST(CopiedSampleNumber, OddBytesGiveMessagesWithoutFault) {
  // The length 11 keeps the zero byte and what follows it; without it the string would end after
  // "GSB". A lone \x81 is a lead byte of code page 936 with no second byte, and the two long
  // values hold over a million characters each.
  const std::vector<std::string> values = {
      std::string("GSB\0-1-2008", 11),  "GSB\x81", "\x81", "-", "GSB-", std::string(1 << 20, '-'),
      "GSB" + std::string(1 << 20, '7')};
  for (const std::string& value : values) {
    CheckLog log;
    CheckCopiedSampleNumber(value, log);
    // The size is printed on failure because the values hold unprintable bytes or are very long.
    EXPECT_GE(log.Count(), 1) << value.size();
  }
}

TEST(RevisedNumbers, ReportsEachNumberOfTheList) {
  const std::string caption = "被修订标准号: ";
  const std::string year_caption = "被修订标准号 ";
  const std::string wrong = " 输入有误:标准号输入错误;";
  const std::vector<NumberCase> cases = {
      {"GB/T 1234-2000", {}},
      {"GB/Z 12-2005", {}},
      {"GB 12345-1999", {}},
      {"GB123-2000", {}},
      {" GB/T 1234-2000 , GB 12345-1999 ", {}},
      {"GB/T 1234-2000,", {}},  // no empty last number
      {"GB/T 1234-2000,GB 9-2001", {caption + "GB 9-2001" + wrong}},
      {"GB12-2000", {caption + "GB12-2000" + wrong}},
      {"ISO 1234-2000", {caption + "ISO 1234-2000 输入有误:应该以GB开头;", caption + "ISO 1234-2000" + wrong}},
      {"GB/A 12-2000", {caption + "GB/A 12-2000 输入有误:GB/T;GB/Z;"}},
      {"GB 1234", {caption + "GB 1234 输入有误:标准号和年代之间应有“-”;", caption + "GB 1234" + wrong}},
      {"GB 1234-20", {year_caption + "GB 1234-20 输入有误:“-”后应是四位年代号！;"}},
      {"GB 1234-2000-01", {year_caption + "GB 1234-2000-01 输入有误:“-”后应是四位年代号！;"}},
      {"GB 1234-", {year_caption + "GB 1234- 输入有误:“-”后应是四位年代号！;"}},
      {"GB 1234-20X1", {year_caption + "GB 1234-20X1 输入有误:“-”后应是四位年代号;"}},
      {"GB 1-20X1", {year_caption + "GB 1-20X1 输入有误:“-”后应是四位年代号;", caption + "GB 1-20X1" + wrong}},
      {"GB-2000", {caption + "GB-2000" + wrong}},
      {"GB 1-2000,,GB 2-2000",
       {caption + "GB 1-2000" + wrong, caption + " 输入有误:应该以GB开头;", caption + wrong,
        caption + "GB 2-2000" + wrong}},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(CheckedRevised(c.value), Numbered(c.expected_bodies)) << c.value;
  }
}

TEST(RevisedNumbers, OddBytesGiveMessagesWithoutFault) {
  // "," must give a message although a comma at the end adds no number, because the empty number
  // before it counts. The last list has 4096 empty numbers before its "x".
  const std::vector<std::string> lists = {
      std::string("GB\0-2000", 8),    "GB 1-\x81", "GB 1-200\x81", "\x81,", ",", "GB" + std::string(1 << 20, '-'),
      std::string(1 << 12, ',') + "x"};
  for (const std::string& list : lists) {
    CheckLog log;
    CheckRevisedNumbers(list, log);
    EXPECT_GE(log.Count(), 1) << list.size();
  }
}

}  // namespace
}  // namespace tessaly
