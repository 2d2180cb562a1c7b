/*
 * Reads the ICS entry from a form and walks its code slots, turning those left blank into "?"
 * marks. ReadIcsEntry joins the field's lines, on request marking a line that is wholly blank mask
 * for the header's kind. Slots then cuts the text at each ";" and tests the rest before going on
 * with it, since the first slot and the later ones have different blank masks.
 */
#include "form/ics_entry.h"

#include <algorithm>

#include "form/document_kind.h"
#include "form/form_fields.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

constexpr std::string_view kThreeSlotEntry = "  .   .  ;   .   .  ;   .   .  ";
constexpr std::string_view kTwoSlotEntry = "  .   .  ;  .   .  ";
constexpr std::string_view kTwoEmptyCodes = "??.???.??;??.???.??";
constexpr std::string_view kThreeEmptyCodes = "??.???.??;??.???.??;??.???.??";
constexpr std::size_t kLastLevelStart = 7;

// The result views either `line` or a constant, so it must not outlive `line`.
std::string_view MarkUntouchedEntry(std::string_view line, const std::string& header) {
  if ((NamesMandatory(header) || NamesRecommended(header)) && line == kThreeSlotEntry) return kThreeEmptyCodes;
  if (NamesGuidance(header) && line == kTwoSlotEntry) return kTwoEmptyCodes;
  return line;
}

}  // namespace

std::string IcsSlot::Code() const {
  std::string code(written);
  // Blanks become marks before the trim, so a later slot's leading blank still counts: "
  // 13.020.10" is ten bytes as "?13.020.10" and loses the first.
  std::replace(code.begin(), code.end(), ' ', '?');
  code = Trim(code);
  if (code.size() == kIcsCodeLength + 1) code.erase(0, 1);
  return code;
}

std::vector<IcsSlot> IcsEntry::Slots() const& {
  std::vector<IcsSlot> slots;
  for (std::string_view rest = text; !rest.empty();) {
    const SplitText split = SplitAtFirst(rest, ";");
    rest = MarkRestAfterUntouched(split.after, kUntouchedLaterSlot);
    slots.push_back({MarkUntouchedSlot(split.before), rest});
  }
  return slots;
}

IcsEntry ReadIcsEntry(TemplateText& text, UntouchedEntry untouched) {
  IcsEntry entry;
  // The form's kind does not matter: every plan form ends the entry at the committee.
  for (const std::string& line : ReadFieldValue(text, FormField::kIcs, FormKind::kMandatory).lines) {
    entry.text += untouched == UntouchedEntry::kMarkedEmpty ? MarkUntouchedEntry(line, text.Header()) : line;
  }
  return entry;
}

std::string_view MarkUntouchedSlot(std::string_view slot) {
  return BeginsWith(slot, kUntouchedFirstSlot) ? kEmptyIcsCode : slot;
}

std::string_view MarkRestAfterUntouched(std::string_view rest, std::string_view mask) {
  if (!BeginsWith(rest, mask)) return rest;
  return Contains(rest, ";") ? kTwoEmptyCodes : kEmptyIcsCode;
}

std::string WithoutEmptyLastLevel(std::string code) {
  const std::size_t unfilled = code.find('?');
  if (unfilled != std::string::npos && unfilled >= kLastLevelStart) code.resize(6);
  return code;
}

}  // namespace tessaly
