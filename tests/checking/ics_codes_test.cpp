#include <gtest/gtest.h>

#include "checking/rules.h"
#include "tests/checking/rule_runner.h"

namespace tessaly {
namespace {

using test::Lines;
using test::Numbered;
using test::RunRule;

const std::string kMandatory = "强制性国家标准项目建议书";
const std::string kRecommended = "推荐性国家标准项目建议书";
const std::string kGuidance = "指导性技术文件项目建议书";
const std::string kGuidanceShort = "指导技术文件项目建议书";  // 指导 without 指导性
const std::string kSample = "国家标准样品项目建议书";

// Untouched entries as the forms give them: three slots, or two for guidance documents.
const std::string kThreeSlots = "  .   .  ;   .   .  ;   .   .  ";
const std::string kTwoSlots = "  .   .  ;  .   .  ";

Lines IcsText(const std::string& header, const Lines& entry) {
  Lines lines = {header, "ICS分类号"};
  lines.insert(lines.end(), entry.begin(), entry.end());
  lines.insert(lines.end(), {"*技术委员会", "全国某标准化技术委员会"});
  return lines;
}

struct IcsCase {
  std::string header;
  Lines entry;
  Lines expected_bodies;
};

std::string OutOfOrder(const std::string& entry) { return "ics分类号:" + entry + " 输入错误:请按顺序填写;"; }
std::string Incomplete(const std::string& code) { return "ics分类号:" + code + " 输入错误:不完整 (00.000.00);"; }
std::string NotDigits(const std::string& code) { return "ics分类号:" + code + " 输入错误:有不是数字的成分;"; }
std::string TooMany(const std::string& code) { return "ics分类号:" + code + " 输入错误:最多三个;"; }
std::string Repeated(const std::string& code) { return "ics分类号:" + code + "  重复 ;"; }

void ExpectCases(const std::vector<IcsCase>& cases) {
  for (const IcsCase& c : cases) {
    std::string entry;
    for (const std::string& line : c.entry) entry += "[" + line + "]";
    EXPECT_EQ(RunRule(CheckIcsCodes, IcsText(c.header, c.entry)), Numbered(c.expected_bodies))
        << c.header << " " << entry;
  }
}

TEST(IcsCodes, UntouchedAndWellFilledEntriesPass) {
  ExpectCases({
      {kMandatory, {kThreeSlots}, {}},
      {kRecommended, {kThreeSlots}, {}},
      {kGuidance, {kTwoSlots}, {}},
      {kGuidance, {"13.020.01;  .   .  "}, {}},
      {kMandatory, {"13.020.01;   .   .  ;   .   .  "}, {}},
      {kMandatory, {"13.020.01; 13.020.02;   .   .  "}, {}},
      {kMandatory, {"13.020.01; 13.020.02; 13.020.03"}, {}},
      {kMandatory, {"13.020.01;", " 13.020.02;   .   .  "}, {}},  // an entry over two lines
      {kGuidance, {"13.020.01; 13.020.02"}, {}},
      {kMandatory, {" 13.020.01;   .   .  ;   .   .  "}, {}},  // one blank before a code is dropped
      {kMandatory, {"13.020.  ;   .   .  ;   .   .  "}, {}},   // last level empty: 13.020
      {kMandatory, {"13.020.0 ;   .   .  ;   .   .  "}, {}},
      {kMandatory, {"13.020.  ; 13.020.  "}, {}},                  // the trimmed rest no longer holds the blanks
      {kSample, {"13.020.01;13.020.02;13.020.03;13.020.04"}, {}},  // no count limit for samples
      {kMandatory, {}, {}},
      // Blank lines a user left in the cell.
      {kMandatory, {"", kThreeSlots, ""}, {}},
      {kGuidance, {"", "13.020.01;  .   .  "}, {}},
  });
}

TEST(IcsCodes, SlotsMustBeFilledFromTheFirstOn) {
  const std::string second_only = "  .   .  ; 13.020.01;   .   .  ";
  ExpectCases({
      // The code in the second slot is still checked.
      {kMandatory, {second_only}, {OutOfOrder(second_only)}},
      {kMandatory,
       {"  .   .  ; 13.A20.01;   .   .  "},
       {OutOfOrder("  .   .  ; 13.A20.01;   .   .  "), NotDigits("13.A20.01")}},
      // A code after an untouched second slot counts as empty: not checked, not counted.
      {kMandatory, {"13.020.01;   .   .  ; 13.A20.01"}, {}},
      {kMandatory, {"13.020.01;   .   .  ; 13.020.02; 13.020.03"}, {}},
      // An empty mark written into the first slot.
      {kMandatory, {"??.???.??; 13.020.01; 13.020.01"}, {OutOfOrder("??.???.??; 13.020.01; 13.020.01")}},
      {kRecommended, {"13.020.01;??.???.??;13.020.02"}, {OutOfOrder("13.020.01;??.???.??;13.020.02")}},
      // The third slot is not compared for 指导性 documents.
      {kGuidance, {"13.020.01;??.???.??;13.020.02"}, {TooMany("13.020.02")}},
      // Without 指导性 even the untouched two-slot entry lacks a third slot.
      {kGuidanceShort, {kTwoSlots}, {OutOfOrder("??.???.??;??.???.??")}},
      {kGuidanceShort,
       {"13.020.01;??.???.??;13.020.02"},
       {OutOfOrder("13.020.01;??.???.??;13.020.02"), TooMany("13.020.02")}},
      // The three-slot mask is an empty entry only for 强制 and 推荐: for the other kinds its
      // second slot, with three blanks, is not seen as untouched.
      {kSample, {kThreeSlots}, {OutOfOrder(kThreeSlots)}},
      {kGuidanceShort, {kThreeSlots}, {OutOfOrder(kThreeSlots), TooMany("??.???.??")}},
      {kMandatory, {"  .   .  ;", "   .   .  ;   .   .  "}, {OutOfOrder(kThreeSlots)}},
  });
}

TEST(IcsCodes, EachCodeMustBeCompleteDigitsAndDots) {
  ExpectCases({
      {kMandatory, {"13.020.1;   .   .  ;   .   .  "}, {Incomplete("13.020.1")}},
      {kMandatory, {"  13.020.01;   .   .  ;   .   .  "}, {Incomplete("??13.020.01")}},
      {kMandatory, {"13.020.01; 13.020.011"}, {Incomplete("?13.020.011"), Repeated("13.020.01")}},
      {kMandatory, {"13.A20.01;   .   .  ;   .   .  "}, {NotDigits("13.A20.01")}},
      {kMandatory, {"13.0 0.01;   .   .  ;   .   .  "}, {NotDigits("13.0?0.01")}},
      {kMandatory, {"13.020.0x"}, {NotDigits("13.020.0x")}},
      {kMandatory, {"13.020.01;;13.020.02"}, {Incomplete("")}},
      {kMandatory, {"13.020.01;"}, {}},
  });
}

TEST(IcsCodes, CountAndRepeatsAreReportedAfterTheCodes) {
  ExpectCases({
      {kMandatory, {"13.020.01; 13.020.02; 13.020.03; 13.020.04"}, {TooMany("13.020.04")}},
      {kRecommended, {"13.020.01;13.020.02;13.020.03;13.020.  "}, {TooMany("13.020")}},
      {kGuidance, {"13.020.01; 13.020.02; 13.020.03"}, {TooMany("13.020.03")}},
      {kMandatory, {"13.020.01; 13.020.01;   .   .  "}, {Repeated("13.020.01")}},
      {kMandatory, {"13.020.01;13.020.02;13.020.01"}, {Repeated("13.020.01")}},
      {kMandatory,
       {"  .   .  ; 13.A20.01; 13.A20.01; 13.020.04"},
       // The repeated code's complaint is listed once.
       {OutOfOrder("  .   .  ; 13.A20.01; 13.A20.01; 13.020.04"), NotDigits("13.A20.01"), TooMany("13.020.04"),
        Repeated("13.A20.01")}},
  });
}

TEST(IcsCodes, EntryEndsAtTheCommitteeLabelOrBeforeTheLastLine) {
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "ICS分类号", "13.A20.01", "*技术委员会", "13.B20.01"}),
            Numbered({NotDigits("13.A20.01")}));
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "ICS分类号", "13.A20.01", "x"}), Numbered({NotDigits("13.A20.01")}));
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "ICS分类号", "13.A20.01"}), Lines{});
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "ICS分类号"}), Lines{});
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "x", "13.A20.01", "*技术委员会", "y"}), Lines{});
  // The entry starts on the line after the first line that holds the label.
  EXPECT_EQ(RunRule(CheckIcsCodes, {kMandatory, "ICS分类号 13.A20.01", "13.020.01", "*技术委", "ICS分类号", "x"}),
            Lines{});
}

TEST(IcsCodes, OddBytesAndLongEntriesGiveDefinedResults) {
  const std::string header = Gbk(kMandatory);
  const std::string label = Gbk("ICS分类号");
  const std::string stop = Gbk("*技术委");
  const std::vector<std::string> entries = {
      std::string("13.020.0\0;", 10),
      "\x81",
      ";\x81",
      std::string(1 << 16, ';'),
      std::string(1 << 20, '1'),
      std::string(1 << 20, ' ') + ";" + std::string(1 << 20, ' '),
  };
  for (const std::string& entry : entries) {
    const Lines messages = test::RunRuleOnBytes(CheckIcsCodes, {header, label, entry, stop, "x"});
    EXPECT_FALSE(messages.empty()) << entry.size();
  }
  // Many different codes in one entry: each is compared with the rest without rescanning it all.
  std::string codes;
  for (int i = 10000; i < 100000; ++i) codes += "13.0" + std::to_string(i) + ";";
  const Lines messages = test::RunRuleOnBytes(CheckIcsCodes, {header, label, codes, stop, "x"});
  EXPECT_EQ(messages, Numbered({TooMany("13.099999")}));
}

}  // namespace
}  // namespace tessaly
