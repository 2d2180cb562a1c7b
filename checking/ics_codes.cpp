#include <algorithm>
#include <unordered_map>
#include <vector>

#include "checking/rules.h"
#include "text/byte_text.h"
#include "form/document_kind.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// The form's code slots, separated by ";". An untouched slot arrives as blanks and
// dots: the first slot with two leading blanks, each later one with three.
constexpr std::string_view kFirstSlotMask = "  .   .  ";
constexpr std::string_view kLaterSlotMask = "   .   .  ";
constexpr std::string_view kThreeSlotEntry = "  .   .  ;   .   .  ;   .   .  ";
constexpr std::string_view kTwoSlotEntry = "  .   .  ;  .   .  ";
// A slot that begins with this mark counts as empty.
constexpr std::string_view kEmptyMark = "??.???.??";
constexpr std::string_view kTwoEmptyMarks = "??.???.??;??.???.??";
constexpr std::string_view kThreeEmptyMarks = "??.???.??;??.???.??;??.???.??";
constexpr std::size_t kCodeLength = 9;  // 00.000.00

struct SlotSplit {
  std::string_view slot;
  std::string_view rest;  // after the first ";"; empty when there is none
};

SlotSplit SplitSlot(std::string_view text) {
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return {text, text.substr(text.size())};
  return {text.substr(0, semicolon), text.substr(semicolon + 1)};
}

bool IsEmptySlot(std::string_view slot) { return BeginsWith(slot, kEmptyMark); }

std::string_view MarkUntouchedSlot(std::string_view slot) {
  return BeginsWith(slot, kFirstSlotMask) ? kEmptyMark : slot;
}

// Every slot after an untouched one counts as empty, a code written there included.
std::string_view MarkRestAfterUntouched(std::string_view rest, std::string_view mask) {
  if (!BeginsWith(rest, mask)) return rest;
  return Contains(rest, ";") ? kTwoEmptyMarks : kEmptyMark;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  return WithoutTrailingBlanks(text);
}

bool IsMandatoryOrRecommended(std::string_view header) { return NamesMandatory(header) || NamesRecommended(header); }

// An entry line left as the form of the document's kind gives it becomes all empty marks.
std::string_view MarkUntouchedEntry(std::string_view line, const std::string& header) {
  if (IsMandatoryOrRecommended(header) && line == kThreeSlotEntry) return kThreeEmptyMarks;
  if (NamesGuidance(header) && line == kTwoSlotEntry) return kTwoEmptyMarks;
  return line;
}

// The lines after the label line up to the technical committee label, joined.
std::string ReadEntry(RuleContext& context) {
  static const std::string kLabel = Gbk("ICS分类号");
  static const std::string kCommitteeLabel = Gbk("*技术委");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  text.NextLine();
  std::string entry;
  for (;;) {
    const std::string_view line = MarkUntouchedEntry(text.Current(), context.header);
    if (Contains(line, kCommitteeLabel) || text.Exhausted()) break;
    entry += line;
    text.NextLine();
  }
  return entry;
}

// A code in a slot after an empty one; the third slot is not compared for 指导性 documents.
void CheckSlotOrder(std::string_view entry, RuleContext& context) {
  static const std::string kCaption = Gbk("ics分类号:");
  static const std::string kOutOfOrder = Gbk(" 输入错误:请按顺序填写");
  static const std::string kGuidanceDocument = Gbk("指导性");
  const auto report = [&] { context.log.AddCheckMessage(kCaption + std::string(entry) + kOutOfOrder + ";"); };
  const SlotSplit first = SplitSlot(entry);
  bool empty_so_far = IsEmptySlot(MarkUntouchedSlot(first.slot));
  const SlotSplit second = SplitSlot(MarkRestAfterUntouched(first.rest, kFirstSlotMask));
  const std::string_view second_slot = MarkUntouchedSlot(second.slot);
  if (empty_so_far && !IsEmptySlot(second_slot)) {
    report();
    return;
  }
  empty_so_far = empty_so_far || IsEmptySlot(second_slot);
  if (Contains(context.header, kGuidanceDocument)) return;
  const std::string_view third_slot =
      MarkUntouchedSlot(SplitSlot(MarkRestAfterUntouched(second.rest, kLaterSlotMask)).slot);
  if (empty_so_far && !IsEmptySlot(third_slot)) report();
}

// Checks one code and returns it as the checks left it: blanks as "?", a leading
// blank dropped, an empty last level cut off.
std::string CheckCode(std::string_view slot, CheckLog& log) {
  static const std::string kCaption = Gbk("ics分类号:");
  static const std::string kIncomplete = Gbk(" 输入错误:不完整 (00.000.00)");
  static const std::string kNotDigits = Gbk(" 输入错误:有不是数字的成分");
  if (IsEmptySlot(slot)) return std::string(slot);
  std::string code(slot);
  std::replace(code.begin(), code.end(), ' ', '?');
  code = Trim(code);
  // A later slot's code may arrive with one blank, now a "?", in front of it.
  if (code.size() == kCodeLength + 1) code.erase(0, 1);
  if (code.size() != kCodeLength) {
    log.AddCheckMessage(kCaption + code + kIncomplete + ";");
    return code;
  }
  const std::size_t unfilled = code.find('?');
  if (unfilled == 7 || unfilled == 8) code.resize(6);  // last level left empty: 13.020
  const bool digits_and_dots =
      std::all_of(code.begin(), code.end(), [](char byte) { return IsDigit(byte) || byte == '.'; });
  if (!digits_and_dots) log.AddCheckMessage(kCaption + code + kNotDigits + ";");
  return code;
}

// Checks every code and, from the number of slots, whether there are too many.
void CheckCodesAndCount(std::string_view entry, RuleContext& context) {
  static const std::string kCaption = Gbk("ics分类号:");
  static const std::string kTooMany = Gbk(" 输入错误:最多三个");
  std::size_t count = 0;  // empty slots count too
  std::string last_code;
  for (std::string_view rest = entry; !rest.empty();) {
    const SlotSplit split = SplitSlot(rest);
    rest = MarkRestAfterUntouched(split.rest, kLaterSlotMask);
    ++count;
    last_code = CheckCode(MarkUntouchedSlot(split.slot), context.log);
  }
  // The message names three codes for both limits.
  const std::string too_many = kCaption + last_code + kTooMany + ";";
  if (NamesGuidance(context.header) && count > 2) context.log.AddCheckMessage(too_many);
  if (IsMandatoryOrRecommended(context.header) && count > 3) context.log.AddCheckMessage(too_many);
}

// A complete code compared with the rest of the entry after its slot.
struct ComparedCode {
  std::string_view code;
  std::size_t rest_begin;  // where that rest, trimmed, begins in the entry
};

std::vector<ComparedCode> ComparedCodes(std::string_view entry) {
  std::vector<ComparedCode> codes;
  for (std::string_view rest = entry; !rest.empty();) {
    const SlotSplit split = SplitSlot(rest);
    // After an untouched slot only empty marks follow, which hold no complete code.
    if (BeginsWith(split.rest, kLaterSlotMask)) break;
    rest = TrimView(split.rest);
    const std::string_view code = MarkUntouchedSlot(split.slot);
    if (Contains(code, "?") || code.size() != kCodeLength) continue;  // empty marks included
    codes.push_back({code, static_cast<std::size_t>(rest.data() - entry.data())});
  }
  return codes;
}

// Where the last occurrence of each code starts in the text; npos when it has none.
std::unordered_map<std::string_view, std::size_t> LastOccurrences(std::string_view text,
                                                                  const std::vector<ComparedCode>& codes) {
  std::unordered_map<std::string_view, std::size_t> last;
  for (const ComparedCode& compared : codes) last.emplace(compared.code, std::string_view::npos);
  for (std::size_t start = 0; start + kCodeLength <= text.size(); ++start) {
    const auto found = last.find(text.substr(start, kCodeLength));
    if (found != last.end()) found->second = start;
  }
  return last;
}

// A complete code that occurs again in the trimmed rest of the entry after its slot.
// Every such rest ends where the entry's last non-blank byte does, so the last
// occurrence of a code tells whether a rest holds it; this keeps long entries linear.
void CheckRepeatedCodes(std::string_view entry, CheckLog& log) {
  static const std::string kCaption = Gbk("ics分类号:");
  static const std::string kRepeated = Gbk("  重复 ");
  if (IsEmptySlot(entry)) return;
  const std::vector<ComparedCode> codes = ComparedCodes(entry);
  const auto last = LastOccurrences(WithoutTrailingBlanks(entry), codes);
  for (const ComparedCode& compared : codes) {
    const std::size_t last_start = last.at(compared.code);
    if (last_start != std::string_view::npos && last_start >= compared.rest_begin) {
      log.AddCheckMessage(kCaption + std::string(compared.code) + kRepeated + ";");
    }
  }
}

}  // namespace

void CheckIcsCodes(RuleContext& context) {
  const std::string entry = ReadEntry(context);
  CheckSlotOrder(entry, context);
  CheckCodesAndCount(entry, context);
  CheckRepeatedCodes(entry, context.log);
}

}  // namespace tessaly
