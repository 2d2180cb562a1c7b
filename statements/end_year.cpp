#include "statements/end_year.h"

#include "checking/field_values.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// The trimmed entry, empty when it was left unfilled.
std::string EntryValue(std::string_view line) { return IsNotFilled(line) ? "" : Trim(line); }

// Both values are taken from the trimmed entry: a blank in front of the entry must
// not shift the year's digits.
EndYear YearAfterPeriod(std::string_view period, std::string_view start_year_line) {
  const std::string start_year = FirstBytes(EntryValue(start_year_line), 4);
  if (start_year.size() != 4 || !IsAllDigits(start_year)) {
    return {"", Gbk("*计划起始年输入有误:不是数字;")};
  }
  if (!IsDigit(period[0])) return {"", Gbk("*完成年限输入有误:不是数字;")};
  return {std::to_string(std::stoi(start_year) - 1 + (period[0] - '0')), ""};
}

}  // namespace

EndYear EndYearFrom(std::string_view completion_line, std::string_view start_year_line) {
  const std::string value = EntryValue(completion_line);
  if (value.size() == 6) return {FirstBytes(value, 4), ""};
  if (value.size() == 3) return YearAfterPeriod(value, start_year_line);
  return {value, ""};
}

std::optional<std::string> ComputeEndYear(TemplateText& text, std::string_view start_year_line,
                                          Reporter& ui) {
  static const std::string kLabel = Gbk("*完成年限");
  const EndYear end_year = EndYearFrom(text.LineAfter(kLabel), start_year_line);
  if (!end_year.problem.empty()) {
    ui.AddInformation(end_year.problem);
    return std::nullopt;
  }
  return end_year.year;
}

}  // namespace tessaly
