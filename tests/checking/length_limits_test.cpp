/*
 * Pins down how many bytes each form field may hold and for which document kinds CheckLengthLimits
 * measures it. A table describes a field by its surrounding label lines, its limit and its
 * message; WithValue puts a generated value between those labels, and one test runs every row at
 * the limit and one byte above it. The tests after it cover what a table row cannot express: where
 * a field ends, which blanks count, and which unfilled marks silence the message. Lengths are
 * bytes of the GBK text, although the sources here are written in UTF-8.
 */
#include <gtest/gtest.h>

#include "checking/rules.h"
#include "tests/checking/rule_runner.h"

namespace tessaly {
namespace {

using test::Numbered;
using test::RunRule;
using Lines = std::vector<std::string>;

// These headers become the first line of a text, and the rule takes the document kind from there.
// The same labels can therefore be measured under one header and ignored under another.
const std::string kMandatory = "强制性国家标准项目建议书";
const std::string kPlan = "推荐性国家标准项目建议书";
const std::string kGuidance = "指导性技术文件项目建议书";
const std::string kSample = "标准样品项目建议书";

// A value of `bytes` bytes in UTF-8 source form: Chinese characters (2 bytes each in
// the template text) and one "a" for an odd length.
std::string ValueOfBytes(std::size_t bytes) {
  // The result's own size() is not `bytes`: for 501 it holds 250 characters and one "a", which is
  // 751 bytes in UTF-8 and 501 once converted to GBK.
  std::string value;
  for (std::size_t i = 0; i < bytes / 2; ++i) value += "字";
  if (bytes % 2 == 1) value += "a";
  return value;
}

// Compared by content with the lines of a row, so no real label may have this text.
constexpr const char* kValue = "{V}";

// Replaces the placeholder line by the value; split over two lines unless `one_line`.
Lines WithValue(const std::string& kind, const Lines& lines, const std::string& value, bool one_line) {
  Lines text{kind};
  for (const auto& line : lines) {
    if (line != kValue) {
      text.push_back(line);
    } else if (one_line) {
      text.push_back(value);
    } else {
      // Split between characters, so that the Chinese characters stay whole.
      const std::size_t half = value.size() / 6 * 3;
      // Dividing by 6 and multiplying by 3 gives a multiple of 3, the UTF-8 size of one character.
      // For 500 GBK bytes the value has 750 bytes here, and the cut falls at 375, after 125
      // characters. An odd "a" stays at the end of the second part.
      text.push_back(value.substr(0, half));
      text.push_back(value.substr(half));
    }
  }
  // Keeps the row's closing label from being the last line of the text.
  text.push_back("tail");
  return text;
}

// The limit is the largest length that still passes, in GBK bytes. The body leaves out the closing
// ";", which the test adds.
struct LimitCase {
  std::string name;
  std::string kind;
  Lines lines;
  std::size_t limit;
  std::string body;  // empty: the row does not apply to this kind
  // Set for the rows whose value must stay on a single line, as with ISO; the ITU row has its
  // value split over two.
  bool one_line = false;
};

// Must stay below the kind constants: objects of one source file are initialised in the order of
// their definition, and the rows copy those strings. Rows that share a field differ in kind or
// closing label. The unit, for example, ends at "*起草单位" in the plan form and at "*研复制单位" in the
// sample form, and both are held to 150 bytes.
const LimitCase kCases[] = {
    {"Chinese name", kPlan, {"*项目名称1(中文)", kValue, "*项目名称(英文)"}, 500, "项目名称（中文）过长，请重新输入"},
    {"English name 强制",
     kMandatory,
     {"*项目名称(英文)", kValue, "*制定或修订"},
     500,
     "项目名称（英文）过长，请重新输入"},
    {"English name 推荐", kPlan, {"*项目名称(英文)", kValue, "*制定或修订"}, 500, "项目名称（英文）过长，请重新输入"},
    {"English name 指导",
     kGuidance,
     {"*项目名称(英文)", kValue, "采用国际标准"},
     500,
     "项目名称（英文）过长，请重新输入"},
    {"English name 样品", kSample, {"*项目名称(英文)", kValue, "*制定或修订"}, 500, ""},
    {"unit", kPlan, {"技术归口", "单位", kValue, "*起草单位"}, 150, "技术归口单位名称过长，请重新输入"},
    {"unit 样品", kSample, {"技术归口", "单位", kValue, "*研复制单位"}, 150, "技术归口单位名称过长，请重新输入"},
    {"unit not labelled 单位", kPlan, {"技术归口", "部门", kValue, "*起草单位"}, 150, ""},
    {"committee",
     kPlan,
     {"*技术委员会", kValue, "全国", "TC/SC号", "技术归口", "单位", "???", "*起草单位", "x"},
     150,
     "技术委员会名称过长，请重新输入"},
    {"committee beside a filled unit",
     kPlan,
     {"*技术委员会", kValue, "全国", "TC/SC号", "技术归口", "单位", "单位名", "*起草单位", "x"},
     150,
     ""},
    {"drafting units", kPlan, {"*起草单位", kValue, "*主管部门"}, 300, "起草单位过长，请重新输入"},
    {"adopted number ITU",
     kPlan,
     {"采用国际标准", " ITU ", "采标号", kValue, "一致性程度标识"},
     500,
     "采标号过长，请重新输入"},
    {"adopted number 国外先进标准",
     kPlan,
     {"采用国际标准", "国外先进标准", "采标号", kValue, "一致性程度标识"},
     500,
     "采标号过长，请重新输入"},
    {"adopted number ISO",
     kPlan,
     {"采用国际标准", "ISO", "采标号", kValue, "一致性程度标识"},
     500,
     "采标号过长，请重新输入",
     true},
    {"adopted number 无", kPlan, {"采用国际标准", "无", "采标号", kValue, "一致性程度标识"}, 500, "", true},
    {"adopted number 请选择", kPlan, {"采用国际标准", "请选择", "采标号", kValue, "一致性程度标识"}, 500, "", true},
    {"adopted name 强制", kMandatory, {"采标中文名称", kValue, "*标准类别"}, 500, "采标中文名称过长，请重新输入"},
    {"adopted name 推荐", kPlan, {"采标中文名称", kValue, "采用快速程序"}, 500, "采标中文名称过长，请重新输入"},
    {"adopted name 指导", kGuidance, {"采标中文名称", kValue, "采用快速程序"}, 500, "采标中文名称过长，请重新输入"},
    {"adopted name 样品", kSample, {"采标中文名称", kValue, "*标准类别"}, 500, ""},
    {"purpose", kSample, {"*目的﹑意义", kValue, "*范围和主要"}, 4000, "目的、意义过长，请重新输入"},
    {"scope 强制",
     kMandatory,
     {"*范围和主要", "技术内容", kValue, "*主要强制"},
     4000,
     "范围和主要技术内容过长，请重新输入"},
    {"scope 推荐", kPlan, {"*范围和主要", "技术内容", kValue, "*国内外"}, 4000, "范围和主要技术内容过长，请重新输入"},
    {"scope 样品", kSample, {"*范围和主要", "技术内容", kValue, "*国内外"}, 4000, "范围和主要技术内容过长，请重新输入"},
    {"scope without kind", "项目建议书", {"*范围和主要", "技术内容", kValue, "*国内外"}, 4000, ""},
    {"mandatory content",
     kMandatory,
     {"*主要强制", "的内容", kValue, "*强制的理由"},
     4000,
     "主要强制的内容过长，请重新输入"},
    {"mandatory content 推荐", kPlan, {"*主要强制", "的内容", kValue, "*强制的理由"}, 4000, ""},
    {"reason", kMandatory, {"*强制的理由", kValue, "*与有关法律"}, 4000, "强制的理由过长，请重新输入"},
    {"reason 样品", kSample, {"*强制的理由", kValue, "*与有关法律"}, 4000, ""},
    {"legal relation",
     kMandatory,
     {"*与有关法律", "、法规和强制性", "标准的关系", kValue, "*标准所涉及"},
     4000,
     "与有关法律法规和强制性标准的关系过长，请重新输入"},
    {"legal relation 指导",
     kGuidance,
     {"*与有关法律", "、法规和强制性", "标准的关系", kValue, "*标准所涉及"},
     4000,
     ""},
    {"products",
     kMandatory,
     {"*标准所涉及的", "产品清单", kValue, "*国内外"},
     4000,
     "标准所涉及的产品清单过长，请重新输入"},
    {"products 推荐", kPlan, {"*标准所涉及的", "产品清单", kValue, "*国内外"}, 4000, ""},
    {"situation 强制",
     kMandatory,
     {"*国内外情况", "简要说明", kValue, "项目成本预算"},
     4000,
     "国内外情况简要说明过长，请重新输入"},
    {"situation 指导",
     kGuidance,
     {"*国内外情况", "简要说明", kValue, "备注"},
     4000,
     "国内外情况简要说明过长，请重新输入"},
    {"situation 样品",
     kSample,
     {"*国内外情况", "简要说明", kValue, "备注"},
     4000,
     "国内外情况简要说明过长，请重新输入"},
    {"budget 推荐", kPlan, {"项目成本预算", "(万元)", kValue, "备注"}, 2000, "项目成本预算过长，请重新输入"},
    {"budget 强制", kMandatory, {"项目成本预算", "(万元)", kValue, "备注"}, 2000, "项目成本预算过长，请重新输入"},
    {"budget 指导", kGuidance, {"项目成本预算", "(万元)", kValue, "备注"}, 2000, ""},
    {"budget 样品", kSample, {"项目成本预算", "(万元)", kValue, "备注"}, 2000, ""},
    {"remarks", kSample, {"备注", kValue, "注1"}, 1000, "备注过长，请重新输入"},
};

TEST(LengthLimits, ValueAtTheLimitPassesOneByteMoreIsReported) {
  for (const auto& c : kCases) {
    // Most rows split the value over two lines, so passing at exactly the limit also shows that
    // the line break adds nothing to the length.
    const Lines at_limit = WithValue(c.kind, c.lines, ValueOfBytes(c.limit), c.one_line);
    EXPECT_EQ(RunRule(CheckLengthLimits, at_limit), Lines{}) << c.name;
    const Lines over = WithValue(c.kind, c.lines, ValueOfBytes(c.limit + 1), c.one_line);
    // A row with an empty body expects silence here too, which shows that the field is not
    // measured for that kind or setting.
    EXPECT_EQ(RunRule(CheckLengthLimits, over), Numbered(c.body.empty() ? Lines{} : Lines{c.body + ";"})) << c.name;
  }
}

TEST(LengthLimits, EdgeBlanksOfTheLinesCount) {
  // The first line has 1 + 298 + 1 = 300 bytes, which is just allowed. The blank on the second
  // line brings the sum to 301, so neither edge blanks nor blank lines are trimmed away before
  // counting.
  EXPECT_EQ(RunRule(CheckLengthLimits, {kPlan, "*起草单位", " " + ValueOfBytes(298) + " ", " ", "*主管部门", "tail"}),
            Numbered({"起草单位过长，请重新输入;"}));
}

TEST(LengthLimits, CommitteeEndsOnlyAtTheLineThatIsExactlyNational) {
  const auto committee = [](const Lines& after) {
    // 146 bytes leave room for four more, exactly the GBK size of "全国". Any line of five bytes
    // that is counted into the field takes it to 151.
    Lines text{kPlan, "*技术委员会", ValueOfBytes(146)};
    text.insert(text.end(), after.begin(), after.end());
    // The unit stays empty because a filled unit switches off the measuring of the committee.
    text.insert(text.end(), {"技术归口", "单位", "", "*起草单位", "tail"});
    return RunRule(CheckLengthLimits, text);
  };
  // The field stops before "全国" with 146 bytes. Reading on through that line and "12345" would
  // give 155 and a message.
  EXPECT_EQ(committee({"全国", "12345"}), Lines{});
  // "全国x" does not close the field and adds five bytes: 146 + 5 = 151.
  EXPECT_EQ(committee({"全国x", "全国"}), Numbered({"技术委员会名称过长，请重新输入;"}));
  // The leading blank is enough to make the line an ordinary value line, again with 151 bytes in
  // total.
  EXPECT_EQ(committee({" 全国", "全国"}), Numbered({"技术委员会名称过长，请重新输入;"}));
  // An unfilled committee is never too long.
  EXPECT_EQ(committee({"???", "全国"}), Lines{});
}

TEST(LengthLimits, CommitteeOnlyWhenUnitTrimmedIsEmptyOrUnfilled) {
  const auto with_unit = [](const Lines& unit) {
    // The committee is over its limit in each case, so the unit lines alone decide whether the
    // message appears.
    Lines text{kPlan, "*技术委员会", ValueOfBytes(151), "全国", "技术归口", "单位"};
    text.insert(text.end(), unit.begin(), unit.end());
    text.insert(text.end(), {"*起草单位", "tail"});
    return RunRule(CheckLengthLimits, text);
  };
  const Lines reported = Numbered({"技术委员会名称过长，请重新输入;"});
  EXPECT_EQ(with_unit({}), reported);
  EXPECT_EQ(with_unit({"  ", " "}), reported);
  EXPECT_EQ(with_unit({" ???? "}), reported);
  // The mark counts wherever it stands in the unit, even after other text.
  EXPECT_EQ(with_unit({"a???"}), reported);
  EXPECT_EQ(with_unit({"单位名"}), Lines{});
}

TEST(LengthLimits, AdoptedNumberMarkedUnfilledIsNeverTooLong) {
  // The value is about 100 bytes over the limit, so only the mark can keep it from being reported.
  // It works at the end of the value as well as at the front.
  EXPECT_EQ(RunRule(CheckLengthLimits,
                    {kPlan, "采用国际标准", "ITU", "采标号", ValueOfBytes(600) + "???", "一致性程度标识", "tail"}),
            Lines{});
  EXPECT_EQ(RunRule(CheckLengthLimits, {kPlan, "采用国际标准", "IEC", "采标号", "???" + ValueOfBytes(600), "tail"}),
            Lines{});
}

TEST(LengthLimits, CompletionField) {
  // Up to four bytes pass, with or without a closing "年": "2008年" passes although it has six
  // bytes, while "20081" with five is reported. Blanks around the value do not count here, unlike
  // in the drafting units above.
  const struct {
    std::string field;
    bool reported;
  } cases[] = {
      {"2008年", false},  {"3年", false},  {"2008", false},      {"", false},       {"  2008年  ", false},
      {"2008年度", true}, {"20081", true}, {"二〇〇八年", true}, {"12345年", true}, {"?????", false},
      {"abcd", false},    {"abcde", true}, {"ab", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRule(CheckLengthLimits, {kPlan, "*完成年限", c.field, "*计划起始年", "2006年"}),
              Numbered(c.reported ? Lines{"完成年限名称过长，请重新输入;"} : Lines{}))
        << c.field;
  }
}

TEST(LengthLimits, RemarksHoldingTheShortMarkAreNeverTooLong) {
  EXPECT_EQ(RunRule(CheckLengthLimits, {kSample, "备注", ValueOfBytes(1000), "??", "注1", "tail"}), Lines{});
  EXPECT_EQ(RunRule(CheckLengthLimits, {kSample, "备注", ValueOfBytes(1000), "?", "注1", "tail"}),
            Numbered({"备注过长，请重新输入;"}));
}

TEST(LengthLimits, ProductListNeedsItsLabel) {
  // Without the label nothing is measured, however long the text before "*国内外".
  EXPECT_EQ(RunRule(CheckLengthLimits, {kMandatory, "*标准所涉及的", ValueOfBytes(4001), "*国内外", "tail"}), Lines{});
}

TEST(LengthLimits, SeveralRowsReportInTableOrder) {
  // Each long value is one byte over its limit, and "20081" is one digit too long. The labels do
  // double duty: "项目成本预算" closes the situation field and opens the budget, and "备注" closes the
  // budget and opens the remarks. The header must be one for which the budget is measured.
  const Lines text{kMandatory,
                   "*项目名称1(中文)",
                   ValueOfBytes(501),
                   "*项目名称(英文)",
                   ValueOfBytes(501),
                   "*制定或修订",
                   "*完成年限",
                   "20081",
                   "*国内外情况",
                   "简要说明",
                   ValueOfBytes(4001),
                   "项目成本预算",
                   "(万元)",
                   ValueOfBytes(2001),
                   "备注",
                   ValueOfBytes(1001),
                   "注1",
                   "tail"};
  EXPECT_EQ(RunRule(CheckLengthLimits, text),
            Numbered({"项目名称（中文）过长，请重新输入;", "项目名称（英文）过长，请重新输入;",
                      "完成年限名称过长，请重新输入;", "国内外情况简要说明过长，请重新输入;",
                      "项目成本预算过长，请重新输入;", "备注过长，请重新输入;"}));
}

}  // namespace
}  // namespace tessaly
