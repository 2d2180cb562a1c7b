/*
 * Tests the four rules for entries where the user picks an option: research or copy, drafting or
 * revision, international adoption, and standard category. Small builders lay out a form as a list
 * of lines, one rule runs over it, and the full list of messages is compared, so an extra, missing
 * or reordered message fails the test. An empty list means the rule reports nothing. The last two
 * tests pass raw bytes, to cover input that is not valid text.
 */
#include <gtest/gtest.h>

#include "checking/rules.h"
#include "tests/checking/rule_runner.h"

namespace tessaly {
namespace {

using test::Lines;
using test::Numbered;
using test::RunRule;

// The research-or-copy tests use the sample header, and the tests of the other three rules use the
// plan header.
const std::string kSampleHeader = "国家标准样品项目建议书";
const std::string kPlanHeader = "推荐性国家标准项目建议书";

// The research-or-copy entry: the label, two option lines, two label lines of the
// copied number, the number lines and the next label.
Lines SampleText(const std::string& first_options, const std::string& second_options, const Lines& number) {
  // The two option arguments always give two lines, so an empty second argument leaves a blank
  // line in front of the number's label.
  Lines lines = {kSampleHeader, "*研制或复制", first_options, second_options, "被复制标样号"};
  lines.insert(lines.end(), number.begin(), number.end());
  lines.insert(lines.end(), {"采用国外标样", "1 否"});
  return lines;
}

// GSB alone, in either case and with blanks around it, counts as an entry left as the form printed
// it, and so does GSB followed by groups of question marks. Any other text counts as a number that
// a researched sample must not have.
TEST(ResearchOrCopy, ResearchedSampleTakesOnlyTheFormsPlaceholders) {
  const Lines must_be_empty = Numbered({"若选择研制则被复制标样号应为空;"});
  // The number starts three lines after the option line.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {"GSB"})), Lines{});
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {" gsb "})), Lines{});
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {"GSB ?? ???? ????"})), Lines{});
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {""})), Lines{});
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {"GSB 07-1234-2008"})), must_be_empty);
  // The number's lines are joined before they are compared: GS and B? give "GSB?", which is no
  // placeholder, while GS and B on the next line give plain GSB.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {"GS", "B?"})), must_be_empty);
  EXPECT_EQ(RunRule(CheckResearchOrCopy, SampleText("1 研制 0 复制", "", {"GS", "B"})), Lines{});
}

TEST(ResearchOrCopy, CopiedSampleNeedsAWellFormedNumber) {
  // The number starts two lines after the option line.
  const Lines copied = {kSampleHeader,  "*研制或复制",      "0 研制 1 复制",
                        "被复制标样号", "gsb 17-1234-2008", "采用国外标样"};
  // The number is upper-cased before it is shown, so gsb comes back as GSB. Its group 17 lies just
  // above the allowed range of 01 to 16.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, copied),
            Numbered({"被复制标样号: GSB 17-1234-2008 输入有误:GSB后边应该是01~16;"}));
  const Lines over_lines = {kSampleHeader, "*研制或复制", "0 研制 1 复制", "被复制标样号",
                            "GSB 07-",     "1234-2008",   "采用国外标样"};
  // Joined without a separator, the two lines give GSB 07-1234-2008, which is well formed. Either
  // line alone would not be.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, over_lines), Lines{});
  const Lines required = Numbered({"若选择复制则必须填写被复制标样号;"});
  // Placeholders count as unfilled for the copy rule too. Each of these values brings only the
  // message that a number is required, with no complaint about its form.
  for (const char* number : {"", "  ", "GSB ???", "????"}) {
    const Lines unfilled = {kSampleHeader, "*研制或复制", "0 研制 1 复制", "被复制标样号", number, "采用国外标样"};
    EXPECT_EQ(RunRule(CheckResearchOrCopy, unfilled), required) << number;
  }
}

TEST(ResearchOrCopy, BlankLinesAroundTheOptionsAndTheNumberChangeNothing) {
  const Lines on_second_line = {kSampleHeader,   "*研制或复制", "", "0 研制 1 复制", "被复制标样号",
                                "HSB 07-1-2008", "采用国外标样"};
  // The message quotes HSB 07-1-2008, which shows both that the tick was found behind the blank
  // line and that the number was read.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, on_second_line),
            Numbered({"被复制标样号: HSB 07-1-2008 输入有误:应该以GSB开头;"}));
  const Lines on_fourth_line = {
      kSampleHeader, "*研制或复制", "", "", "0 研制", "1 复制", "被复制标样号", "", "HSB 07-1-2008", "",
      "采用国外标样"};
  // Here the options are split over the third and fourth lines below the label, and blank lines
  // stand on both sides of the number.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, on_fourth_line),
            Numbered({"被复制标样号: HSB 07-1-2008 输入有误:应该以GSB开头;"}));
  const Lines nothing_ticked = {kSampleHeader,  "*研制或复制", "", "0 研制", "", "0 复制",
                                "被复制标样号", "采用国外标样"};
  EXPECT_EQ(RunRule(CheckResearchOrCopy, nothing_ticked), Numbered({"*研制或复制----必须填写;"}));
  // With the label as the last line there are no options to read, which counts the same as nothing
  // ticked.
  const Lines label_last = {kSampleHeader, "*研制或复制"};
  EXPECT_EQ(RunRule(CheckResearchOrCopy, label_last), Numbered({"*研制或复制----必须填写;"}));
}

TEST(ResearchOrCopy, TheFirstTickedLineDecidesAndBothRulesReadTheOneNumber) {
  // Takes any number of option lines, unlike SampleText with its fixed two.
  const auto sample = [](const Lines& options, const std::string& number) {
    Lines lines = {kSampleHeader, "*研制或复制"};
    lines.insert(lines.end(), options.begin(), options.end());
    lines.insert(lines.end(), {"被复制标样号", number, "采用国外标样"});
    return lines;
  };
  // Both ticked on one line: the research rule and the copy rule each judge the number.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, sample({"1 研制 1 复制"}, "GSB 17-1-2008")),
            Numbered({"若选择研制则被复制标样号应为空;", "被复制标样号: GSB 17-1-2008 输入有误:GSB后边应该是01~16;"}));
  // An empty number satisfies the research rule and fails the copy rule, so only the second of the
  // two messages remains.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, sample({"1 研制 1 复制"}, "")),
            Numbered({"若选择复制则必须填写被复制标样号;"}));
  // Ticked on lines of their own: the first decides.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, sample({"1 研制", "1 复制"}, "GSB 07-1-2008")),
            Numbered({"若选择研制则被复制标样号应为空;"}));
}

TEST(ResearchOrCopy, EndOfTextEndsTheNumberBeforeTheLastLine) {
  // The last line is never part of a value that runs to the end of the text.
  const Lines researched = {kSampleHeader, "*研制或复制", "1 研制", "a", "b", "XYZ"};
  // If XYZ were read as the number, the research rule would ask for it to be empty. As the last
  // line it is left out, so nothing is reported.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, researched), Lines{});
  // Without the label the last line stands for the options.
  const Lines no_label = {kSampleHeader, "x", "1 复制"};
  // The copy tick is taken from the last line, and no line is left for a number, so the number is
  // reported as missing.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, no_label), Numbered({"若选择复制则必须填写被复制标样号;"}));
  // A plan form has no research-or-copy entry, and it does not get the message for an entry left
  // unticked.
  EXPECT_EQ(RunRule(CheckResearchOrCopy, {kPlanHeader, "*制定或修订", "1 制定"}), Lines{});
}

// The drafting-or-revision entry: the label, two option lines, the label of the
// revised numbers, the number lines and the adoption label.
Lines PlanText(const std::string& first_options, const std::string& second_options, const Lines& numbers) {
  // The revised numbers sit between their own label and the adoption label, so a test can pass as
  // many number lines as it needs.
  Lines lines = {kPlanHeader, "*制定或修订", first_options, second_options, "被修订标准号"};
  lines.insert(lines.end(), numbers.begin(), numbers.end());
  lines.insert(lines.end(), {"采用国际标准", "无"});
  return lines;
}

TEST(DraftingOrRevision, ExactlyOneOptionMustBeTicked) {
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定 0 修订", "", {""})), Lines{});
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("0 制定", "1 修订", {"GB/T 1-2000"})), Lines{});
  // The two lines are joined without separator before the options are looked for.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("0 制定 1 ", "修订", {"GB/T 1-2000"})), Lines{});
  // With nothing ticked the number is not judged at all; the missing choice is the only message.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("0 制定 0 修订", "", {"GB/T 1-2000"})),
            Numbered({"*制定或修订----必须填写;"}));
  // The ticked revision option stands below the number's label here. Only the lines above that
  // label are searched for ticks, so the choice still counts as missing.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("0 制定 0 修订", "", {"", "1 修订"})),
            Numbered({"*制定或修订----必须填写;"}));
  // Both ticked: only the drafting rule runs.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定", "1 修订", {"ISO 1"})),
            Numbered({"*制定或修订----不能同时选定;", "若选择制定则被修订标准号应为空;"}));
  // An empty number satisfies the drafting rule. The revision rule would ask for a number, so the
  // single message shows that it did not run.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定", "1 修订", {""})),
            Numbered({"*制定或修订----不能同时选定;"}));
}

TEST(ChoiceRules, BlankLinesInTheCellsChangeNothing) {
  const Lines revised = {kPlanHeader, "*制定或修订", "", "0 制定",      "", "1 修订", "被修订标准号",
                         "",          "GB/T 1-20",   "", "采用国际标准"};
  // The year 20 has two digits where four are required. The quoted number shows that the blank
  // lines around it were dropped.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, revised),
            Numbered({"被修订标准号 GB/T 1-20 输入有误:“-”后应是四位年代号！;"}));
  const Lines iso = {kPlanHeader, "采用国际标准",   "",         "ISO",   "采标号", "",
                     "",          "一致性程度标识", "",         "0 IDT", "",       "1 MOD",
                     "1 NEQ",     "采标中文名称",   "*标准类别"};
  // The number's cell holds nothing but blank lines and counts as empty. The ticks for MOD and NEQ
  // stand on the fourth and fifth lines of their cell and are still both found.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, iso),
            Numbered({"选择采用国际标准，必须填写采标号;", "一致性程度标识不能同时选定;"}));
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "*标准类别", "", "请选择", "ICS分类号"}),
            Numbered({"*标准类别----必须选择;"}));
}

TEST(DraftingOrRevision, DraftedStandardHasNoRevisedNumbers) {
  // Question marks and blanks count as an empty entry here, as they do for the copied number.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定", "", {"???"})), Lines{});
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定", "", {"  ", " "})), Lines{});
  // The number is well formed, yet a drafted standard may not have one at all: this rule asks
  // whether the entry is filled, not whether it is correct.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 制定", "", {"GB 1-2000"})),
            Numbered({"若选择制定则被修订标准号应为空;"}));
}

// Numbers are separated by commas after the lines are joined. In the two-line case GB/T 1234-2000
// passes, and ISO 1234-2000 draws two messages, one for its prefix and one for the number itself.
TEST(DraftingOrRevision, RevisedStandardNeedsWellFormedNumbers) {
  const Lines required = Numbered({"若选择修订则必须填写被修订标准号;"});
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 修订", "", {""})), required);
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 修订", "", {"GB ???"})), required);
  // The list is upper-cased and may run over several lines.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, PlanText("1 修订", "", {"gb/t 1234-2000,", "iso 1234-2000"})),
            Numbered({"被修订标准号: ISO 1234-2000 输入有误:应该以GB开头;",
                      "被修订标准号: ISO 1234-2000 输入有误:标准号输入错误;"}));
  // Without the label the last line stands for the options; the numbers are then empty.
  EXPECT_EQ(RunRule(CheckDraftingOrRevision, {kPlanHeader, "1 修订"}), required);
}

// The adoption entry as the plan forms lay it out.
Lines AdoptionText(const std::string& choice, const std::string& number, const Lines& consistency,
                   const std::string& name) {
  // The consistency cell is passed as lines because the tests spread its three degrees over
  // several lines or pack them into one.
  Lines lines = {kPlanHeader, "采用国际标准", choice, "采标号", number, "一致性程度标识"};
  lines.insert(lines.end(), consistency.begin(), consistency.end());
  lines.insert(lines.end(), {"采标中文名称", name, "*标准类别"});
  return lines;
}

// A degree is ticked by a 1 in front of its name; 0 means not chosen.
const Lines kNothingTicked = {"0 IDT", "0 MOD", "0 NEQ"};

TEST(InternationalAdoption, NothingAdoptedLeavesTheAdoptionEntriesEmpty) {
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("无", "", kNothingTicked, "")), Lines{});
  // The prompt 请选择, left unchanged, means the same as 无: nothing is adopted. Question marks in the
  // number and the name count as empty.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("请选择", " ??? ", kNothingTicked, "???")), Lines{});
  // Each filled entry gets its own message, in the order in which the entries stand on the form.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("无", "ISO 9001", {"1 IDT", "", ""}, "质量")),
            Numbered({"没有采用国际标准，不能填写采标号;", "没有采用国际标准，不能填写一致性程度标识;",
                      "没有采用国际标准，不能填写采标中文名称;"}));
  // The 1 follows NEQ and has no degree after it, yet it is reported: when nothing is adopted, no
  // degree has to follow the 1.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("请选择", "", {"", "", "0 NEQ 1 "}, "")),
            Numbered({"没有采用国际标准，不能填写一致性程度标识;"}));
  // Blank lines before an option hide no tick.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("无", "", {"", "", "", "1 IDT"}, "")),
            Numbered({"没有采用国际标准，不能填写一致性程度标识;"}));
}

TEST(InternationalAdoption, IsoAdoptionNeedsNumberAndOneConsistencyDegree) {
  // The Chinese name may stay empty even when a standard is adopted.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("ISO", "ISO 9001", {"1 IDT", "0 MOD", "0 NEQ"}, "")),
            Lines{});
  // A number made of blanks counts as missing, and both missing entries are reported together.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("IEC", " ", kNothingTicked, "")),
            Numbered({"选择采用国际标准，必须填写采标号;", "选择采用国际标准，必须填写一致性程度标识;"}));
  // The only tick is on the third line of the cell and is enough, so just the number is missing.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("ISO/IEC", "???", {"", "", "1 NEQ"}, "")),
            Numbered({"选择采用国际标准，必须填写采标号;"}));
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("ISO", "ISO 1", {"1 IDT", "1 MOD", "0 NEQ"}, "")),
            Numbered({"一致性程度标识不能同时选定;"}));
  // Three ticks on one line give the same single message as two ticks on separate lines.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText("ISO", "ISO 1", {"1 IDT 1 MOD 1 NEQ", "", ""}, "")),
            Numbered({"一致性程度标识不能同时选定;"}));
}

TEST(InternationalAdoption, OtherChoicesHaveNoRule) {
  // The choice is compared as a whole, without trimming or folding case, so " ISO", "ISO " and
  // "iso" are not ISO. The number and the degree are left empty here, which would draw two
  // messages for IEC.
  for (const char* choice : {"ITU", "国外先进标准", "ISO确认的国际组织", " ISO", "ISO ", "iso", ""}) {
    EXPECT_EQ(RunRule(CheckInternationalAdoption, AdoptionText(choice, "", kNothingTicked, "")), Lines{}) << choice;
  }
  // Without the adoption label the line 无 is not taken as a choice.
  EXPECT_EQ(RunRule(CheckInternationalAdoption, {kPlanHeader, "x", "无"}), Lines{});
  EXPECT_EQ(RunRule(CheckInternationalAdoption, {kPlanHeader, "采用国际标准"}), Lines{});
}

// The prompt counts only when it stands below the label. On the label's own line, above the label,
// or in a text without the label it is ignored.
TEST(StandardCategory, MustBeChosen) {
  const Lines required = Numbered({"*标准类别----必须选择;"});
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "*标准类别", "请选择", "x"}), required);
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "*标准类别", "基础"}), Lines{});
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "*标准类别 请选择", "基础"}), Lines{});
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "请选择", "*标准类别"}), Lines{});
  EXPECT_EQ(RunRule(CheckStandardCategory, {kPlanHeader, "请选择"}), Lines{});
}

TEST(ChoiceRules, EmptyTextsHaveNothingToCheck) {
  // The texts are no lines at all, one blank line, a lead byte without its trail byte, and a
  // single NUL. The NUL needs the counted constructor, since a literal would end at it.
  for (const Lines& text : {Lines{}, Lines{""}, Lines{"\x81"}, Lines{std::string(1, '\0')}}) {
    for (auto rule :
         {CheckResearchOrCopy, CheckDraftingOrRevision, CheckInternationalAdoption, CheckStandardCategory}) {
      EXPECT_EQ(test::RunRuleOnBytes(rule, text), Lines{});
    }
  }
}

TEST(ChoiceRules, OddBytesAndLongLinesAreCheckedAsBytes) {
  const std::string lone_lead = "\x81";
  // The length 3 keeps the NUL in the string; without it the text would stop after "1 ".
  const std::string nul_line("1 \0", 3);
  // One line of 1,048,576 bytes.
  const std::string long_value(1 << 20, 'g');
  const Lines sample = {
      Gbk("*研制或复制"),  Gbk("1 研制 1 复制") + lone_lead, nul_line,           lone_lead, long_value,
      Gbk("被复制标样号"), "GSB 07-1234-20" + lone_lead,     Gbk("采用国外标样")};
  // Both options are ticked, so each rule speaks: one rejects any number, the other its form,
  // because "20" and a stray byte are not a four-digit year. The long line above the number's
  // label is no part of the quoted value. The expected text is decoded with the same lossy
  // conversion so that the stray byte compares equal.
  EXPECT_EQ(
      test::RunRuleOnBytes(CheckResearchOrCopy, sample),
      Numbered({"若选择研制则被复制标样号应为空;", GbkToUtf8Lossy(Gbk("被复制标样号: GSB 07-1234-20") + lone_lead +
                                                                  Gbk(" 输入格式有误:GSB **-****-****;"))}));

  // The part after the hyphen is over a million digits long, so the year check and the check of
  // the whole number both fail, and each message quotes the full value.
  const std::string long_number = "GB 1-" + std::string(1 << 20, '2') + lone_lead;
  // One text serves two rules: its first lines hold the revision entry, the rest the adoption
  // entry.
  const Lines plan = {Gbk("*制定或修订"), Gbk("1 修订"),         "",       Gbk("被修订标准号"),
                      long_number,        Gbk("采用国际标准"),   "ISO",    Gbk("采标号"),
                      nul_line,           Gbk("一致性程度标识"), lone_lead};
  const std::string shown_number = GbkToUtf8Lossy(long_number);
  EXPECT_EQ(test::RunRuleOnBytes(CheckDraftingOrRevision, plan),
            Numbered({"被修订标准号 " + shown_number + " 输入有误:“-”后应是四位年代号！;",
                      "被修订标准号: " + shown_number + " 输入有误:标准号输入错误;"}));
  // "1 " and a NUL byte trim to a filled-in number; the lone lead byte ticks nothing.
  EXPECT_EQ(test::RunRuleOnBytes(CheckInternationalAdoption, plan),
            Numbered({"选择采用国际标准，必须填写一致性程度标识;"}));
}

}  // namespace
}  // namespace tessaly
