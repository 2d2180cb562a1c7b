#include <optional>

#include "checking/rules.h"
#include "form/entry_values.h"
#include "form/plan_years.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

constexpr int kFirstValidYear = 2000;
constexpr int kLastValidYear = 3000;
constexpr int kLongestPlanYears = 4;  // end year minus start year

// Four digits or fewer, already tested to be digits only.
int YearValue(const std::string& digits) {
  int year = 0;
  for (const char digit : digits) year = year * 10 + (digit - '0');
  return year;
}

bool IsValidYear(int year) { return year >= kFirstValidYear && year <= kLastValidYear; }

// The end year of the completion field when it is a valid year; a period of years
// or any fault gives nothing, and a fault is reported.
std::optional<int> CompletionYear(RuleContext& context) {
  static const std::string kLength = Gbk("*完成年限输入有误:位数不正确;");
  static const std::string kPeriod = Gbk("*完成年限输入有误:应该1-5年;");
  static const std::string kNotDigits = Gbk("完成年限输入有误 :不是数字;");
  static const std::string kNotValid = Gbk("完成年限输入有误 :不是有效年份;");
  const YearEntry completion = ReadCompletionEntry(context.text, UnfilledYear::kAsWritten);
  if (completion.IsPeriod()) {
    // One to five years, with no start year to compare.
    const char years = completion.text[0];
    if (years < '1' || years > '5') context.log.AddCheckMessage(kPeriod);
    return std::nullopt;
  }
  if (!completion.IsYear()) {
    context.log.AddCheckMessage(kLength);
    return std::nullopt;
  }
  const std::string year = completion.Year();
  if (IsNotFilled(year)) return std::nullopt;
  if (!IsAllDigits(year)) {
    context.log.AddCheckMessage(kNotDigits);
    return std::nullopt;
  }
  if (!IsValidYear(YearValue(year))) {
    context.log.AddCheckMessage(kNotValid);
    return std::nullopt;
  }
  return YearValue(year);
}

void CheckStartYear(RuleContext& context, int end_year) {
  static const std::string kLength = Gbk("*计划起始年输入有误:位数不正确;");
  static const std::string kNotDigits = Gbk("*计划起始年输入有误 :不是数字;");
  static const std::string kNotValid = Gbk("*计划起始年输入有误 :不是有效年份;");
  static const std::string kAfterEnd = Gbk("输入有误：*计划起始年应小于完成年限;");
  static const std::string kTooLong = Gbk("输入有误：*完成年限在五年之内;");
  const YearEntry start = ReadStartYearEntry(context.text, UnfilledYear::kAsWritten);
  if (!start.IsYear()) {
    context.log.AddCheckMessage(kLength);
    return;
  }
  const std::string year = start.Year();
  if (IsNotFilled(year)) return;
  if (!IsAllDigits(year)) {
    context.log.AddCheckMessage(kNotDigits);
    return;
  }
  const int start_year = YearValue(year);
  if (!IsValidYear(start_year)) {
    context.log.AddCheckMessage(kNotValid);
  } else if (start_year > end_year) {
    context.log.AddCheckMessage(kAfterEnd);
  } else if (end_year - start_year > kLongestPlanYears) {
    context.log.AddCheckMessage(kTooLong);
  }
}

}  // namespace

void CheckPlanYears(RuleContext& context) {
  if (const auto end_year = CompletionYear(context)) CheckStartYear(context, *end_year);
}

}  // namespace tessaly
