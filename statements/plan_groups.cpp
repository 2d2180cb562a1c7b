#include "statements/plan_groups.h"

#include <algorithm>

#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

constexpr std::string_view kEmptyIcsCode = "??.???.??";
constexpr std::string_view kUntouchedFirstSlot = "  .   .  ";
constexpr std::string_view kUntouchedLaterSlot = "   .   .  ";

// Takes the text before the first separator off the front of `rest`.
std::string TakeItem(std::string& rest, std::string_view separator) {
  std::string item = SplitAt(rest, separator);
  const auto found = rest.find(separator);
  rest = found == std::string::npos ? std::string() : rest.substr(found + separator.size());
  return item;
}

bool IsAsciiAlnum(char byte) {
  return IsDigit(byte) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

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

// "GB/T 1234-2000" from an item such as "GB/T1234-2000"; empty for any other item.
std::string RevisedStandardNumber(std::string_view item) {
  std::string_view prefix;
  if (BeginsWith(item, "GB/T")) {
    prefix = "GB/T";
  } else if (BeginsWith(item, "GB/Z")) {
    prefix = "GB/Z";
  } else if (BeginsWith(item, "GB")) {
    prefix = "GB";
  } else {
    return "";
  }
  const std::size_t dash = PositionOf(item, "-");
  if (dash == 0) return std::string(prefix) + " -" + std::string(item);
  const std::size_t number_end = std::max(dash - 1, prefix.size());
  const std::string number = Trim(item.substr(prefix.size(), number_end - prefix.size()));
  return std::string(prefix) + " " + number + "-" + Trim(BytesFrom(item, dash + 1));
}

// Blanks of the mask become "?"; a code written with a blank in front loses it.
std::string IcsCode(std::string item) {
  std::replace(item.begin(), item.end(), ' ', '?');
  item = Trim(item);
  if (item.size() == 10) item.erase(0, 1);
  return item;
}

}  // namespace

std::string ReadRevisedStandards(TemplateText& text) {
  static const std::string kLabel = Gbk("被修订");
  static const std::string kStop = Gbk("采用国际");
  text.FindLabel(kLabel);
  text.NextLine();
  while (!Contains(UpperText(text.Current()), "GB") && !text.Exhausted()) text.NextLine();
  return UpperText(Trim(text.CollectUntil(kStop)));
}

PlanGroup RevisedStandardGroup(std::string_view list_text) {
  PlanGroup group;
  if (list_text.empty()) return group;
  std::string rest(list_text);
  std::string numbers;
  while (!rest.empty()) {
    const std::string number = RevisedStandardNumber(TakeItem(rest, ","));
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

std::string ReadIcsCodes(TemplateText& text) {
  static const std::string kLabel = Gbk("ICS分类号");
  static const std::string kStop = Gbk("*技术委");
  return text.ReadField(kLabel, kStop);
}

PlanGroup IcsGroup(std::string_view list_text) {
  PlanGroup group;
  if (BeginsWith(list_text, kUntouchedFirstSlot) || BeginsWith(list_text, kEmptyIcsCode)) return group;
  std::string rest(list_text);
  std::string codes;
  while (!rest.empty()) {
    std::string item = TakeItem(rest, ";");
    if (BeginsWith(item, kUntouchedFirstSlot)) item = kEmptyIcsCode;
    // An untouched slot empties every slot after it.
    if (BeginsWith(rest, kUntouchedLaterSlot)) rest = Contains(rest, ";") ? "??.???.??;??.???.??" : "??.???.??";
    std::string code = IcsCode(item);
    if (BeginsWith(code, kEmptyIcsCode)) continue;
    if (PositionOf(code, "?") >= 8) code = FirstBytes(code, 6);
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
