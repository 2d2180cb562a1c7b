/*
 * Checks the form of standard numbers and logs a message for each fault, quoting the number as it
 * was checked. A copied sample number is normalised here and then cut at its first two dashes into
 * class, serial part and year. A revised list is split into items, which are trimmed and go one by
 * one through a chain of tests. Nothing is returned to the caller, and one number can draw several
 * messages.
 */
#include "checking/standard_numbers.h"

#include <algorithm>

#include "form/revised_standards.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// An optional sign followed by at least one digit and nothing else.
bool IsWholeNumber(std::string_view text) {
  // Only one sign is dropped, so "+-3" fails, and so does a lone "+", which leaves nothing to
  // test.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Whether a whole number lies outside the sample classes 0 to 16. Compares the
// digits, so that no number of digits can overflow.
bool IsOutsideSampleClasses(std::string_view number) {
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  // Leading zeros go first so that the length test below counts significant digits: "016" becomes
  // "16" and lies inside, "017" becomes "17" and lies outside. Zero is inside with either sign.
  const std::size_t first_significant = number.find_first_not_of('0');
  if (first_significant == std::string_view::npos) return false;
  number.remove_prefix(first_significant);
  if (negative) return true;
  // At most two digits reach std::stoi, so it cannot throw.
  return number.size() > 2 || std::stoi(std::string(number)) > 16;
}

// One number of the list, trimmed.
void CheckRevisedNumber(const std::string& number, CheckLog& log) {
  static const std::string kCaption = Gbk("被修订标准号: ");
  static const std::string kYearCaption = Gbk("被修订标准号 ");
  static const std::string kNotGb = Gbk(" 输入有误:应该以GB开头");
  static const std::string kNotGbTOrZ = Gbk(" 输入有误:GB/T;GB/Z");
  static const std::string kNoDash = Gbk(" 输入有误:标准号和年代之间应有“-”");
  static const std::string kYearLength = Gbk(" 输入有误:“-”后应是四位年代号！");
  static const std::string kYearDigits = Gbk(" 输入有误:“-”后应是四位年代号");
  static const std::string kWrongNumber = Gbk(" 输入有误:标准号输入错误");
  const auto complain = [&](const std::string& caption, const std::string& complaint) {
    log.AddCheckMessage(caption + number + complaint + ";");
  };
  const RevisedStandard standard = ParseRevisedStandard(number);
  const bool begins_with_gb = !standard.prefix.empty();
  const std::size_t slash = number.find('/');
  // The chain reports only the first fault it meets, and reads the year only once a dash is known.
  // "GB/T 1234-99" gets as far as the length test and fails it with two bytes. The test after the
  // chain stands apart, so a number without GB or without a dash draws a second message.
  if (!begins_with_gb) {
    complain(kCaption, kNotGb);
  } else if (slash != std::string::npos && slash >= 2 && !Contains(number, "T") && !Contains(number, "Z")) {
    complain(kCaption, kNotGbTOrZ);
  } else if (!standard.HasDash()) {
    complain(kCaption, kNoDash);
  } else if (const std::string_view year = standard.AfterDash(); year.size() != 4) {
    complain(kYearCaption, kYearLength);
  } else if (!std::all_of(year.begin(), year.end(), IsDigit)) {
    complain(kYearCaption, kYearDigits);
  }
  // Four bytes or fewer before the "-" cannot name a standard.
  if (!begins_with_gb || !standard.HasDash() || standard.dash <= 4) complain(kCaption, kWrongNumber);
}

}  // namespace

void CheckCopiedSampleNumber(std::string_view value, CheckLog& log) {
  static const std::string kCaption = Gbk("被复制标样号: ");
  static const std::string kNotGsb = Gbk(" 输入有误:应该以GSB开头");
  static const std::string kNoDash = Gbk(" 输入有误:缺少\"-\"");
  static const std::string kClassNotDigits = Gbk(" 输入有误:GSB后边应该是两位数字");
  static const std::string kClassOutOfRange = Gbk(" 输入有误:GSB后边应该是01~16");
  static const std::string kBadFormat = Gbk(" 输入格式有误:GSB **-****-****");
  constexpr std::size_t kClassStart = 3;  // after "GSB"
  // Only the width: the quotes of the normalised text are doubled already.
  const std::string number = UpperText(Trim(FromFullWidth(value)));
  const auto complain = [&](const std::string& complaint) { log.AddCheckMessage(kCaption + number + complaint + ";"); };
  if (!BeginsWith(number, "GSB")) complain(kNotGsb);
  const std::size_t dash = number.find('-');
  // A dash before offset 3 would make the length of the class below wrap around, so it counts as
  // missing.
  if (dash == std::string::npos || dash < kClassStart) {
    complain(kNoDash);
    return;
  }
  const std::string sample_class = Trim(std::string_view(number).substr(kClassStart, dash - kClassStart));
  if (!IsWholeNumber(sample_class)) {
    complain(kClassNotDigits);
  } else if (IsOutsideSampleClasses(sample_class)) {
    complain(kClassOutOfRange);
  }
  // A bad class does not end the check. "GSB 03-1234-2020" leaves "1234-2020" here and "2020" as
  // the year; the serial part itself is not tested.
  const std::string rest = Trim(BytesFrom(number, dash + 1));
  const std::size_t second_dash = rest.find('-');
  if (second_dash == std::string::npos) {
    complain(kBadFormat);
    return;
  }
  const std::string year = Trim(BytesFrom(rest, second_dash + 1));
  if (year.size() != 4 || !IsNumber(year)) complain(kBadFormat);
}

void CheckRevisedNumbers(std::string_view list, CheckLog& log) {
  for (const std::string_view item : RevisedStandardItems(list)) CheckRevisedNumber(Trim(item), log);
}

}  // namespace tessaly
