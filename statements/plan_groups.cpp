#include "statements/plan_groups.h"

#include <algorithm>

#include "form/form_labels.h"
#include "form/revised_standards.h"
#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

bool IsAsciiAlnum(char byte) { return IsDigit(byte) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// Letters, digits, blanks and ". / - ( )", without "--", which would start a comment.
bool IsSafeStandardNumber(std::string_view text) {
  const bool allowed = std::all_of(text.begin(), text.end(), [](char byte) {
    return IsAsciiAlnum(byte) || std::string_view(" ./-()").find(byte) != std::string_view::npos;
  });
  return allowed && !Contains(text, "--");
}

bool IsSafeIcsCode(std::string_view code) {
  return std::all_of(code.begin(), code.end(), [](char byte) { return IsDigit(byte) || byte == '.'; });
}

// "GB/T 1234-2000" from an item such as "GB/T1234-2000"; empty for an item that does
// not begin with a prefix (one that begins with a blank included).
std::string RevisedStandardNumber(std::string_view item) {
  const RevisedStandard standard = ParseRevisedStandard(item);
  if (standard.prefix.empty()) return "";
  const std::string prefix(standard.prefix);
  // Without "-" the number is empty and the whole item stands for the year.
  if (!standard.HasDash()) return prefix + " -" + std::string(item);
  return prefix + " " + standard.Number() + "-" + Trim(standard.AfterDash());
}

}  // namespace

std::string ReadRevisedStandards(TemplateText& text) {
  const FormLabels& labels = Labels();
  text.FindLabel(labels.revised_standards);
  text.NextLine();
  text.SeekUpperCased("GB");
  return UpperText(Trim(text.CollectUntil(labels.adoption_start)));
}

PlanGroup RevisedStandardGroup(std::string_view list_text) {
  PlanGroup group;
  if (list_text.empty()) return group;
  std::string numbers;
  for (const std::string_view item : RevisedStandardItems(list_text)) {
    const std::string number = RevisedStandardNumber(item);
    if (number.empty()) continue;
    if (!IsSafeStandardNumber(number)) {
      group.rejected = number;
      return group;
    }
    numbers += number + ",";
  }
  if (!numbers.empty()) numbers.pop_back();
  group.text = "@@" + Trim(numbers) + "@@";
  return group;
}

// An entry left empty from its first slot on adds nothing.
PlanGroup IcsGroup(const IcsEntry& entry) {
  PlanGroup group;
  if (BeginsWith(entry.text, kUntouchedFirstSlot) || IsEmptyIcsCode(entry.text)) return group;
  std::string codes;
  for (const IcsSlot& slot : entry.Slots()) {
    std::string code = slot.Code();
    if (IsEmptyIcsCode(code)) continue;
    code = WithoutEmptyLastLevel(std::move(code));
    if (!IsSafeIcsCode(code)) {
      group.rejected = code;
      return group;
    }
    codes += code + ";";
  }
  if (!codes.empty()) codes.pop_back();
  if (!codes.empty()) group.text = "$$" + Trim(codes) + "$$";
  return group;
}

}  // namespace tessaly
