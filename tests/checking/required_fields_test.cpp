/*
 * Exercises the rules for fields that must be filled, first one at a time and then through the
 * full check. CheckRequiredFields walks the lines once: a line with "*" is a label, the lines
 * after it are its values, and the committee label hands over to rules of its own that decide
 * where the walk resumes. The fast-track and legal-relation rules look up their labels
 * independently of that walk. CheckAll runs the whole of CheckTemplate, which shows how the
 * groups' messages are ordered, numbered and freed of duplicates.
 */
#include <gtest/gtest.h>

#include <random>

#include "checking/check_run.h"
#include "checking/rules.h"
#include "tests/checking/rule_runner.h"

namespace tessaly {
namespace {

using test::Numbered;
using test::RunRule;
using Lines = std::vector<std::string>;

// The kind decides which committee rules apply and whether the fast-track code is required.
const std::string kPlan = "推荐性国家标准项目建议书";
const std::string kMandatory = "强制性国家标准项目建议书";
const std::string kGuidance = "指导性技术文件项目建议书";
const std::string kSample = "标准样品项目建议书";

// Runs the walk alone, so a complaint from another rule group cannot appear in these expectations.
Lines Required(const Lines& lines) { return RunRule(CheckRequiredFields, lines); }

// Where both names are equal, the two complaints would be identical and only one is expected.
struct NormalisedCase {
  std::string label;
  std::string reported_as;
};

TEST(RequiredFields, TwoUnfilledValueLinesNameTheLabelThenItsNormalisedName) {
  const NormalisedCase cases[] = {
      {"*项目名称", "*项目名称(英文)"},
      {"项目名称(英文)*", "*项目名称(英文)"},
      {"*项目名称1(中文)", "*项目名称(中文)"},
      {"*主要强制", "*主要强制的内容"},
      {"*范围和主要", "*范围和主要技术内容"},
      {"*与有关法律", "*与有关法律、法规和强制性标准的关系"},
      {"*标准所涉及", "*标准所涉及的产品清单"},
      {"*国内外情况", "*国内外情况简要说明"},
      {"*起草单位", "*起草单位"},
      {" *起草单位 ", " *起草单位 "},
  };
  // An empty line and a line of question marks between blanks both count as unfilled. Label blanks
  // are kept: " *起草单位 " is reported with them.
  for (const auto& [label, reported_as] : cases) {
    // A label reported under its own name is reported once.
    Lines bodies = {label + "----必须填写;"};
    if (reported_as != label) bodies.push_back(reported_as + "----必须填写;");
    EXPECT_EQ(Required({kPlan, label, "", " ?????? ", "tail"}), Numbered(bodies)) << label;
  }
}

TEST(RequiredFields, ContinuationLineOfALabelIsItsFirstValueLine) {
  // "技术内容" fills the place of the first value line, so only the blank second line is reported,
  // under the normalised name. The shorter label draws no line of its own.
  EXPECT_EQ(Required({kPlan, "*范围和主要", "技术内容", "   ", "tail"}),
            Numbered({"*范围和主要技术内容----必须填写;"}));
  EXPECT_EQ(Required({kPlan, "*范围和主要", "技术内容", "内容", "tail"}), Lines{});
}

TEST(RequiredFields, SecondValueLineIsTestedAsTheNextLabelLine) {
  // "*主管部门" serves twice: as the second value line of "*起草单位", where it counts as filled, and then
  // as a label whose values are "乙" and "tail".
  EXPECT_EQ(Required({kPlan, "*起草单位", "甲", "*主管部门", "乙", "tail"}), Lines{});
  EXPECT_EQ(Required({kPlan, "*起草单位", "甲", "*主管部门", "???", "乙", "tail"}),
            Numbered({"*主管部门----必须填写;"}));
  // The first value line is never taken for a label, even when it holds "*".
  EXPECT_EQ(Required({kPlan, "*起草单位", "*注", "", "x", "tail"}), Numbered({"*起草单位----必须填写;"}));
}

TEST(RequiredFields, ValueLinesBeyondTheEndCountAsUnfilled) {
  EXPECT_EQ(Required({kPlan, "x", "*完成年限"}), Numbered({"*完成年限----必须填写;"}));
  // A filled first value line is not enough when the text stops there, since the missing second
  // line counts as unfilled. Any line after the year, such as "x" in the next case, settles it.
  EXPECT_EQ(Required({kPlan, "*完成年限", "2008年"}), Numbered({"*完成年限----必须填写;"}));
  EXPECT_EQ(Required({kPlan, "*完成年限", "2008年", "x", "no label", ""}), Lines{});
}

TEST(RequiredFields, PassEndsWhenTheLastLineHasBeenRead) {
  // The second value line is the last line: the pass ends before taking it for a label.
  EXPECT_EQ(Required({kPlan, "*起草单位", "甲", "*主管部门"}), Lines{});
  // A text of one line ends the walk before its label is examined, so there is no message even
  // though both value lines are missing.
  EXPECT_EQ(Required({"*头"}), Lines{});
  EXPECT_EQ(Required({}), Lines{});
  // The header is the first line the pass looks at.
  EXPECT_EQ(Required({"*头", "", "x", "tail"}), Numbered({"*头----必须填写;"}));
}

TEST(RequiredFields, LegalRelationLabelHasItsValueOnTheThirdLine) {
  // Only a line equal to this text gets the three-line layout; one trailing blank is enough to
  // lose it.
  const std::string exact = "*与有关法律、法规";
  const std::string normalised = "*与有关法律、法规和强制性标准的关系----必须填写;";
  // The second line is empty and the third filled, which passes. The next case swaps the two and
  // is reported, so the second line plays no part.
  EXPECT_EQ(Required({kPlan, exact, "和强制性标准的关系", "", "内容", "tail"}), Lines{});
  EXPECT_EQ(Required({kPlan, exact, "和强制性标准的关系", "内容", "", "tail"}), Numbered({normalised}));
  // Any other spelling of the label has its value on the second line.
  EXPECT_EQ(Required({kPlan, exact + " ", "和强制性标准的关系", "", "内容", "tail"}), Numbered({normalised}));
}

// The unit may be left empty or marked unfilled, and the number is judged only when the committee
// is filled.
struct CommitteeCase {
  std::string kind;
  std::string committee;
  std::string tc_sc;
  std::string unit;
  Lines bodies;
};

// Each label stands whole on one line, and the drafting unit is filled with "甲" so that the walk
// adds no complaint after the committee rules.
Lines CommitteeText(const CommitteeCase& c) {
  return {c.kind,         "*技术委员会", c.committee, "全国TC/SC号", c.tc_sc,
          "技术归口单位", c.unit,        "*起草单位", "甲",          "tail"};
}

TEST(RequiredFields, CommitteeAndTechnicalUnit) {
  const std::string committee = "全国家具标准化技术委员会";
  const std::string unit = "中国轻工业联合会";
  const std::string one_of = "技术委员会和技术归口单位必须填写其中之一;";
  const std::string not_both = "技术委员会和技术归口单位不能同时填写;";
  const std::string no_tc_sc = "若填写技术委员会则必须填写全国TC/SC号;";
  // For plan, mandatory and guidance texts a filled committee needs a number and excludes a unit.
  // When both are wrong, the missing number is reported first. Samples may name both and leave the
  // number out or malformed, but one of the two must still be there. An unfilled committee leaves
  // the number "bad" unjudged.
  const CommitteeCase cases[] = {
      {kPlan, committee, "TC 28/SC 3", "", {}},
      {kPlan, committee, "TC 28/SC 3", "???", {}},
      {kPlan, committee, "TC 28/SC 3", unit, {not_both}},
      {kMandatory, committee, "", unit, {no_tc_sc, not_both}},
      {kGuidance, committee, " ??? ", "", {no_tc_sc}},
      {kPlan, "", "", "", {one_of}},
      {kPlan, "???", "TC 28", "", {one_of}},
      {kPlan, "", "bad", unit, {}},
      {kSample, committee, "bad", unit, {}},
      {kSample, committee, "", "", {}},
      {kSample, "", "", "", {one_of}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Required(CommitteeText(c)), Numbered(c.bodies))
        << c.kind << " / " << c.committee << " / " << c.tc_sc << " / " << c.unit;
  }
}

// The rest of the unit's label is no value, whichever form breaks the label there.
TEST(RequiredFields, UnitLabelOverTwoLinesIsNoValue) {
  for (const std::string& kind : {kPlan, kSample}) {
    // If "单位" were read as the value, the plan text would be told that committee and unit are both
    // filled.
    EXPECT_EQ(Required({kind, "*技术委员会", "全国家具标准化技术委员会", "TC/SC号", "TC28", "技术归口", "单位", "",
                        "*起草单位", "甲", "tail"}),
              Lines{})
        << kind;
    // Here the same mistake would hide a problem: "单位" taken as the value would make the missing
    // unit look filled. "全国" on a line of its own is not taken for a committee either.
    EXPECT_EQ(Required({kind, "*技术委员会", "", "全国", "TC/SC号", "", "技术归口", "单位", " ??? ", "*研复制单位",
                        "甲", "tail"}),
              Numbered({"技术委员会和技术归口单位必须填写其中之一;"}))
        << kind;
  }
  // The counterpart to the cases above: a real value below the broken label still counts as
  // filled.
  EXPECT_EQ(Required({kPlan, "*技术委员会", "全国家具标准化技术委员会", "TC/SC号", "TC28", "技术归口", "单位", "钢协",
                      "*起草单位", "甲", "tail"}),
            Numbered({"技术委员会和技术归口单位不能同时填写;"}));
}

// People press Enter in a cell: the unit's value is whatever stands below its label.
TEST(RequiredFields, UnitValueAfterEmptyLinesIsFilled) {
  // The committee is empty, so the text passes only if "钢协" is found behind the empty line that
  // follows the label.
  EXPECT_EQ(Required({kPlan, "*技术委员会", "", "全国", "TC/SC号", "", "技术归口单位", "", "钢协", "", "*起草单位",
                      "甲", "tail"}),
            Lines{});
}

TEST(RequiredFields, UnfilledCommitteeWithoutUnitLabelEndsThePass) {
  // The two empty lines after "*起草单位" would be reported if the walk went on, so the single message
  // shows that it stopped.
  EXPECT_EQ(Required({kPlan, "*技术委员会", "", "*起草单位", "", "", "tail"}),
            Numbered({"技术委员会和技术归口单位必须填写其中之一;"}));
}

TEST(RequiredFields, PassGoesOnFromWhereTheCommitteeRulesStop) {
  // After the sample's committee the walk resumes early enough to see "*研复制单位" as a label.
  EXPECT_EQ(Required({kSample, "*技术委员会", "委员会", "*研复制单位", "", "", "tail"}),
            Numbered({"*研复制单位----必须填写;"}));
  // The same holds after the unit's value: "*起草单位" is still examined and reported.
  EXPECT_EQ(Required({kPlan, "*技术委员会", "", "技术归口单位", "单位名", "*起草单位", "", "", "tail"}),
            Numbered({"*起草单位----必须填写;"}));
}

// The entry is written as a user would type it; the expected complaint quotes it in capitals.
struct TcScCase {
  std::string entry;
  Lines bodies;
};

TEST(RequiredFields, TcScNumberSteps) {
  // Quotes the entry the way the rule does. The entry "tc2a" is expected back as "TC2A", so
  // callers pass the capitalised form.
  const auto complaint = [](const std::string& entry, const std::string& text) {
    return "全国TC/SC号 " + entry + text;
  };
  const std::string not_tc = " 输入有误:必须以ＴＣ开头；";
  const std::string tc_length = " 输入有误,TC后边是一到三位；";
  const std::string tc_digits = " 输入有误,TC后必须是一到三位数字；";
  const std::string sc_length = " 输入有误,SC后边是一到两位；";
  const std::string sc_digits = " 输入有误,SC后两位必须是数字；";
  // The TC and SC parts are judged separately, so "TC2A/SCA" draws two complaints, TC first. An
  // entry with "SC" but no "/" gets a fixed message that does not quote it. Blanks are tolerated
  // at the edges and around "SC", but not between digits: "TC1 2" is reported. Full-width letters
  // are not accepted as "TC".
  const TcScCase cases[] = {
      {"TC 28/SC 3", {}},
      {"tc28/sc3", {}},
      {"TC28", {}},
      {"TC1", {}},
      {"TC123/SC12", {}},
      {" TC28/ SC 12 ", {}},
      {"28/SC3", {complaint("28/SC3", not_tc)}},
      {"ＴＣ28", {complaint("ＴＣ28", not_tc)}},
      {"TC28SC3", {"填写全国TC/SC号错误:没有／;"}},
      {"TC/SC3", {complaint("TC/SC3", tc_length)}},
      {"TC1234/SC3", {complaint("TC1234/SC3", tc_length)}},
      {"TC", {complaint("TC", tc_length)}},
      {"TC1234", {complaint("TC1234", tc_length)}},
      {"TC12/3", {complaint("TC12/3", tc_length)}},
      {"TC2A/SC3", {complaint("TC2A/SC3", tc_digits)}},
      {"tc2a", {complaint("TC2A", tc_digits)}},
      {"TC1 2", {complaint("TC1 2", tc_digits)}},
      {"TC28/SC", {complaint("TC28/SC", sc_length)}},
      {"TC28/SC123", {complaint("TC28/SC123", sc_length)}},
      {"TC28/SCA", {complaint("TC28/SCA", sc_digits)}},
      {"TC2A/SCA", {complaint("TC2A/SCA", tc_digits), complaint("TC2A/SCA", sc_digits)}},
      {"TC/SC", {complaint("TC/SC", tc_length), complaint("TC/SC", sc_length)}},
  };
  for (const auto& c : cases) {
    // A filled committee is needed for the number to be judged at all, and the empty unit keeps
    // the complaint about filling both away.
    const CommitteeCase text{kPlan, "全国家具标准化技术委员会", c.entry, "", {}};
    EXPECT_EQ(Required(CommitteeText(text)), Numbered(c.bodies)) << c.entry;
  }
}

struct FastTrackCase {
  std::string kind;
  std::string option;
  std::string code;
  bool reported;
};

TEST(FastTrackCode, OnlyRecommendedAndGuidanceKindsWithFtpTickedAndNoCode) {
  // The tick is the text "1 FTP" with its blank, and it may follow other options, as in "0 否 1
  // FTP". "请选择" stands for a code that was not chosen.
  const FastTrackCase cases[] = {
      {kPlan, "1 FTP", "请选择", true},    {kGuidance, "0 否 1 FTP", "请选择", true},
      {kPlan, "1 FTP", "B", false},        {kPlan, "0 FTP", "请选择", false},
      {kPlan, "1FTP", "请选择", false},    {kMandatory, "1 FTP", "请选择", false},
      {kSample, "1 FTP", "请选择", false},
  };
  for (const auto& c : cases) {
    const Lines text{c.kind, "采用快速程序", c.option, "说明", "快速程序代码", c.code, "tail"};
    EXPECT_EQ(RunRule(CheckFastTrackCode, text),
              Numbered(c.reported ? Lines{"选择采用快速程序，必须填写快速程序代码;"} : Lines{}))
        << c.kind << " / " << c.option << " / " << c.code;
  }
  // The code label may follow the option line directly.
  EXPECT_EQ(RunRule(CheckFastTrackCode, {kPlan, "采用快速程序", "1 FTP", "快速程序代码", "请选择"}).size(), 1u);
  // Without the "采用快速程序" label the tick is not looked at, although the option and code lines are
  // the same as before.
  EXPECT_EQ(RunRule(CheckFastTrackCode, {kPlan, "x", "1 FTP", "快速程序代码", "请选择"}), Lines{});
}

TEST(LegalRelation, ValueOnTheThirdLineAfterTheLabel) {
  const Lines reported = Numbered({"*与有关法律、法规和强制性标准的关系----必须填写;"});
  // "a" and "b" are the first and second lines after the label; only the third is tested. Text on
  // the second line does not help when the third is unfilled.
  EXPECT_EQ(RunRule(CheckLegalRelation, {kSample, "与有关法律、法规", "a", "b", "内容"}), Lines{});
  EXPECT_EQ(RunRule(CheckLegalRelation, {kSample, "与有关法律、法规", "a", "b", "  "}), reported);
  EXPECT_EQ(RunRule(CheckLegalRelation, {kSample, "与有关法律、法规", "a", "内容", "??? "}), reported);
  // The text ends after the second line, and the missing third one counts as unfilled.
  EXPECT_EQ(RunRule(CheckLegalRelation, {kSample, "与有关法律、法规", "a", "b"}), reported);
  // With the label broken over two lines, no single line holds "与有关法律、法规". The label is not found,
  // and the field is reported although "内容" is there.
  EXPECT_EQ(RunRule(CheckLegalRelation, {kPlan, "*与有关法律", "、法规", "b", "内容"}), reported);
}

// The full check, for the numbering across the rule groups of this file and the others.
Lines CheckAll(const Lines& utf8_lines, const std::filesystem::path& department_list = "/nonexistent/branch.txt") {
  // The default department list is a path that does not exist, and the tests below expect no
  // message because of it. Lines go in as GBK and come back as UTF-8.
  TemplateText text(test::GbkLines(utf8_lines));
  const TemplateCheck check = CheckTemplate(text, department_list);
  const test::RecordingUi ui = test::ShownNotes(check.notes);
  // Ties the verdict to the output: a text passes exactly when no information line is shown.
  EXPECT_EQ(check.passed, ui.information.empty());
  return test::Utf8Lines(ui.information);
}

// Holds what the full check insists on even in a short text: a legal relation with its value on
// the third line after the label, and a valid pair of years. Index 4 is that value, which the next
// test blanks, so the positions matter.
const Lines kPassingText = {
    kPlan, "*与有关法律、法规", "和强制性标准的关系", "x", "无", "*完成年限", "2008年", "*计划起始年", "2006年",
    "tail"};

TEST(CheckRun, PassingTextAddsNothing) { EXPECT_EQ(CheckAll(kPassingText), Lines{}); }

// The pass and the legal-relation rule find the same problem: it is listed once.
TEST(CheckRun, LegalRelationUnfilledIsReportedOnce) {
  Lines text = kPassingText;
  text[4] = "";
  EXPECT_EQ(CheckAll(text), Numbered({"*与有关法律、法规和强制性标准的关系----必须填写;"}));
}

TEST(CheckRun, MessagesAreNumberedInTheOrderOfTheRuleGroups) {
  // Has one fault for each rule group: an unfilled department, a ticked fast track without a code,
  // 301 bytes where 300 are allowed, no legal-relation label, and a start year after the
  // completion year. The years stand first in the text but are reported last, which shows that the
  // groups set the order and not the position.
  Lines text = {kPlan,       "*完成年限", "2008年", "*计划起始年",  "2009年", "*起草单位",    std::string(301, 'a'),
                "*主管部门", "???",       "tail",   "采用快速程序", "1 FTP",  "快速程序代码", "请选择",
                "end"};
  EXPECT_EQ(CheckAll(text),
            Numbered({"*主管部门----必须填写;", "选择采用快速程序，必须填写快速程序代码;", "起草单位过长，请重新输入;",
                      "*与有关法律、法规和强制性标准的关系----必须填写;", "输入有误：*计划起始年应小于完成年限;"}));
}

TEST(CheckRun, AnyBytesGiveNumberedLinesWithoutFault) {
  // The fixed seed, with plain remainders instead of a distribution, yields the same 200 texts
  // with any standard library, so a failing round can be repeated.
  std::mt19937 random(20240607);
  std::vector<std::string> pieces = test::GbkLines({"*",
                                                    "???",
                                                    " ",
                                                    "TC",
                                                    "/",
                                                    "SC",
                                                    "1 FTP",
                                                    "请选择",
                                                    "技术归口",
                                                    "全国",
                                                    "年",
                                                    "2",
                                                    "主管部门",
                                                    "*技术委员会",
                                                    "*完成年限",
                                                    "*计划起始年",
                                                    "与有关法律、法规",
                                                    "*与有关法律、法规",
                                                    "(中文)",
                                                    "备注"});
  // A lone lead byte, a NUL byte, a full-width asterisk, a byte no code page 936 character begins with.
  for (const std::string& raw :
       {std::string("\x81"), std::string(1, '\0'), std::string("\xA3\xAA"), std::string("\xFF")}) {
    // These go in as raw bytes, without the conversion that the pieces above went through.
    pieces.push_back(raw);
  }
  for (int round = 0; round < 200; ++round) {
    Lines lines;
    // Zero lines and zero pieces are both possible, so empty texts and empty lines occur as well.
    const int line_count = static_cast<int>(random() % 30);
    for (int i = 0; i < line_count; ++i) {
      std::string line;
      const int piece_count = static_cast<int>(random() % 8);
      for (int p = 0; p < piece_count; ++p) line += pieces[random() % pieces.size()];
      // About one line in 40 grows by 5000 bytes, more than the largest field limit of 4000.
      if (random() % 40 == 0) line += std::string(5000, '\xB0');
      lines.push_back(line);
    }
    TemplateText text(lines);
    const TemplateCheck check = CheckTemplate(text, "/nonexistent/branch.txt");
    const test::RecordingUi ui = test::ShownNotes(check.notes);
    EXPECT_EQ(check.passed, ui.information.empty());
    for (std::size_t i = 0; i < ui.information.size(); ++i) {
      // rfind with position 0 can match only at the start, so this is a prefix test: the second
      // line must begin with " 2:  ". Numbering therefore has no gaps even where duplicates were
      // dropped.
      EXPECT_EQ(ui.information[i].rfind(" " + std::to_string(i + 1) + ":  ", 0), 0u) << ui.information[i];
    }
  }
}

}  // namespace
}  // namespace tessaly
