#include <algorithm>
#include <unordered_map>
#include <vector>

#include "checking/rules.h"
#include "form/form_labels.h"
#include "form/ics_entry.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

const std::string& Caption() {
  static const std::string caption = Gbk("ics分类号:");
  return caption;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  return WithoutTrailingBlanks(text);
}

// A code in a slot after an empty one. Unlike the walk over the entry's slots, this
// one tests the rest after the first slot against the first slot's mask (two leading
// blanks); the third slot is not compared for 指导性 documents.
void CheckSlotOrder(std::string_view entry, RuleContext& context) {
  static const std::string kOutOfOrder = Gbk(" 输入错误:请按顺序填写");
  const auto report = [&] { context.log.AddCheckMessage(Caption() + std::string(entry) + kOutOfOrder + ";"); };
  const SplitText first = SplitAtFirst(entry, ";");
  bool empty_so_far = IsEmptyIcsCode(MarkUntouchedSlot(first.before));
  const SplitText second = SplitAtFirst(MarkRestAfterUntouched(first.after, kUntouchedFirstSlot), ";");
  const std::string_view second_slot = MarkUntouchedSlot(second.before);
  if (empty_so_far && !IsEmptyIcsCode(second_slot)) {
    report();
    return;
  }
  empty_so_far = empty_so_far || IsEmptyIcsCode(second_slot);
  if (Contains(context.header, Labels().guidance_document)) return;
  const std::string_view third_slot =
      MarkUntouchedSlot(SplitAtFirst(MarkRestAfterUntouched(second.after, kUntouchedLaterSlot), ";").before);
  if (empty_so_far && !IsEmptyIcsCode(third_slot)) report();
}

// Checks the code of one slot and returns it as the checks left it.
std::string CheckCode(const IcsSlot& slot, CheckLog& log) {
  static const std::string kIncomplete = Gbk(" 输入错误:不完整 (00.000.00)");
  static const std::string kNotDigits = Gbk(" 输入错误:有不是数字的成分");
  if (slot.IsEmpty()) return std::string(slot.written);
  std::string code = slot.Code();
  if (code.size() != kIcsCodeLength) {
    log.AddCheckMessage(Caption() + code + kIncomplete + ";");
    return code;
  }
  code = WithoutEmptyLastLevel(std::move(code));
  const bool digits_and_dots =
      std::all_of(code.begin(), code.end(), [](char byte) { return IsDigit(byte) || byte == '.'; });
  if (!digits_and_dots) log.AddCheckMessage(Caption() + code + kNotDigits + ";");
  return code;
}

// Checks every code and, from the number of slots, whether there are too many.
void CheckCodesAndCount(const std::vector<IcsSlot>& slots, RuleContext& context) {
  static const std::string kTooMany = Gbk(" 输入错误:最多三个");
  std::string last_code;
  for (const IcsSlot& slot : slots) last_code = CheckCode(slot, context.log);
  // Empty slots count too; the message names three codes for both limits.
  const std::size_t count = slots.size();
  const std::string too_many = Caption() + last_code + kTooMany + ";";
  if (IsGuidanceKind(context) && count > 2) context.log.AddCheckMessage(too_many);
  if ((IsMandatoryKind(context) || IsRecommendedKind(context)) && count > 3) context.log.AddCheckMessage(too_many);
}

// A complete code, as written, compared with the trimmed rest after its slot.
struct ComparedCode {
  std::string_view code;
  std::size_t rest_begin;  // where that rest begins in the entry
};

// This walk goes on with the trimmed rest after each slot, so a later code arrives
// without the blank in front of it.
std::vector<ComparedCode> ComparedCodes(std::string_view entry) {
  std::vector<ComparedCode> codes;
  for (std::string_view rest = entry; !rest.empty();) {
    const SplitText split = SplitAtFirst(rest, ";");
    // After an untouched slot only empty marks follow, which hold no complete code.
    if (BeginsWith(split.after, kUntouchedLaterSlot)) break;
    rest = TrimView(split.after);
    const std::string_view code = MarkUntouchedSlot(split.before);
    if (Contains(code, "?") || code.size() != kIcsCodeLength) continue;  // empty marks included
    codes.push_back({code, static_cast<std::size_t>(rest.data() - entry.data())});
  }
  return codes;
}

// Where the last occurrence of each code starts in the text; npos when it has none.
std::unordered_map<std::string_view, std::size_t> LastOccurrences(std::string_view text,
                                                                  const std::vector<ComparedCode>& codes) {
  std::unordered_map<std::string_view, std::size_t> last;
  for (const ComparedCode& compared : codes) last.emplace(compared.code, std::string_view::npos);
  for (std::size_t start = 0; start + kIcsCodeLength <= text.size(); ++start) {
    const auto found = last.find(text.substr(start, kIcsCodeLength));
    if (found != last.end()) found->second = start;
  }
  return last;
}

// A complete code that occurs again in the trimmed rest of the entry after its slot.
// Every such rest ends where the entry's last non-blank byte does, so the last
// occurrence of a code tells whether a rest holds it; this keeps long entries linear.
void CheckRepeatedCodes(std::string_view entry, CheckLog& log) {
  static const std::string kRepeated = Gbk("  重复 ");
  if (IsEmptyIcsCode(entry)) return;
  const std::vector<ComparedCode> codes = ComparedCodes(entry);
  const auto last = LastOccurrences(WithoutTrailingBlanks(entry), codes);
  for (const ComparedCode& compared : codes) {
    const std::size_t last_start = last.at(compared.code);
    if (last_start != std::string_view::npos && last_start >= compared.rest_begin) {
      log.AddCheckMessage(Caption() + std::string(compared.code) + kRepeated + ";");
    }
  }
}

}  // namespace

void CheckIcsCodes(RuleContext& context) {
  const IcsEntry entry = ReadIcsEntry(context.text, UntouchedEntry::kMarkedEmpty);
  const std::vector<IcsSlot> slots = entry.Slots();
  CheckSlotOrder(entry.text, context);
  CheckCodesAndCount(slots, context);
  CheckRepeatedCodes(entry.text, context.log);
}

}  // namespace tessaly
