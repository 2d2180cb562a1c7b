/*
 * Checks CheckPlanYears on the completion field and the start year as a pair. The completion field
 * may hold a year or a period of years; it is judged first, and the start year matters only once a
 * valid completion year is there. Each case expects at most one message, so the table also fixes
 * which complaint wins when both fields are wrong.
 */
#include <gtest/gtest.h>

#include "checking/rules.h"
#include "tests/checking/rule_runner.h"

namespace tessaly {
namespace {

using test::Numbered;
using test::RunRule;
using Lines = std::vector<std::string>;

// Both fields are given as raw lines, blanks included, because trimming is part of what is tested.
struct YearsCase {
  std::string completion;
  std::string start;
  std::string body;  // empty: no message
};

TEST(PlanYears, CompletionAndStartYear) {
  const std::string after_end = "输入有误：*计划起始年应小于完成年限;";
  const std::string over_five = "输入有误：*完成年限在五年之内;";
  const std::string end_length = "*完成年限输入有误:位数不正确;";
  const std::string period = "*完成年限输入有误:应该1-5年;";
  const std::string end_digits = "完成年限输入有误 :不是数字;";
  const std::string end_range = "完成年限输入有误 :不是有效年份;";
  const std::string start_length = "*计划起始年输入有误:位数不正确;";
  const std::string start_digits = "*计划起始年输入有误 :不是数字;";
  const std::string start_range = "*计划起始年输入有误 :不是有效年份;";
  // The five-year bound excludes five itself: 2012 - 2007 = 5 is reported, 2011 - 2007 = 4 passes.
  // The start "bad" would draw a length message of its own, so its silence shows that the start
  // was not read.
  const YearsCase cases[] = {
      {"2008年", "2006年", ""},
      {"2008年", "2009年", after_end},
      {"2008年", "2008年", ""},
      {"2012年", "2007年", over_five},
      {"2011年", "2007年", ""},
      {" 2008年 ", "\t2006年 ", ""},
      // A period of years: the start year is not examined.
      {"3年", "garbage", ""},
      {"1年", "", ""},
      {"5年", "2099年", ""},
      {"6年", "2006年", period},
      {"0年", "2006年", period},
      {"X年", "2006年", period},
      {"abc", "2006年", period},
      // Neither a year nor a period.
      {"2008", "bad", end_length},
      {"2008年度", "bad", end_length},
      {"", "2006年", end_length},
      {"??????????", "2006年", end_length},
      {"1999年", "bad", end_range},
      {"3001年", "bad", end_range},
      {"200 年", "bad", end_range},
      {"2000年", "2000年", ""},
      {"3000年", "2999年", ""},
      {"20O8年", "bad", end_digits},
      {"2 08年", "bad", end_digits},
      {"-200年", "bad", end_digits},
      {"????年", "bad", ""},
      {"??????", "bad", ""},
      {"2008年", "2008", start_length},
      {"2008年", "", start_length},
      {"2008年", "2006年度", start_length},
      {"2008年", "20X6年", start_digits},
      {"2008年", "1999年", start_range},
      {"2008年", "????年", ""},
      {"2008年", "200 年", start_range},
      {"3000年", "3001年", start_range},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRule(CheckPlanYears, {"推荐", "*完成年限", c.completion, "*计划起始年", c.start, "tail"}),
              Numbered(c.body.empty() ? Lines{} : Lines{c.body}))
        << c.completion << " / " << c.start;
  }
}

TEST(PlanYears, MissingLabelsReadEmptyFields) {
  // A missing completion label reads as an empty field, and its message ends the check before the
  // start year.
  EXPECT_EQ(RunRule(CheckPlanYears, {"样品", "tail"}), Numbered({"*完成年限输入有误:位数不正确;"}));
  EXPECT_EQ(RunRule(CheckPlanYears, {"样品", "*完成年限", "2008年", "tail"}),
            Numbered({"*计划起始年输入有误:位数不正确;"}));
  EXPECT_EQ(RunRule(CheckPlanYears, {}), Numbered({"*完成年限输入有误:位数不正确;"}));
}

TEST(PlanYears, FieldsAreTheLinesAfterTheFirstLabels) {
  // The label only has to occur within a line, so 2008 and 2006 are paired. The later 1999 or 2010
  // would each draw a message.
  EXPECT_EQ(RunRule(CheckPlanYears, {"强制", "说明 *完成年限", "2008年", "*完成年限", "1999年", "*计划起始年", "2006年",
                                     "*计划起始年", "2010年"}),
            Lines{});
}

}  // namespace
}  // namespace tessaly
