#pragma once
// Small value tests shared by the field rules: the not-filled mark, the document
// kind named by the header, whole-digit texts.

#include <string>
#include <string_view>

#include "checking/rules.h"
#include "text/byte_text.h"
#include "form/document_kind.h"

namespace tessaly {

// The not-filled mark: a value that contains it was left unfilled.
inline constexpr std::string_view kNotFilled = "???";

inline bool IsNotFilled(std::string_view value) { return Contains(value, kNotFilled); }

// The trimmed line, or the not-filled mark when nothing is left of it.
inline std::string TrimmedOrNotFilled(std::string_view line) {
  std::string value = Trim(line);
  if (value.empty()) value = kNotFilled;
  return value;
}

// Non-empty and made of the digits 0 to 9 only.
inline bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char byte : text) {
    if (!IsDigit(byte)) return false;
  }
  return true;
}

// Kind tests on the header as read.
inline bool IsMandatoryKind(const RuleContext& context) { return NamesMandatory(context.header); }
inline bool IsRecommendedKind(const RuleContext& context) { return NamesRecommended(context.header); }
inline bool IsGuidanceKind(const RuleContext& context) { return NamesGuidance(context.header); }
inline bool IsSampleKind(const RuleContext& context) { return NamesSample(context.header); }

}  // namespace tessaly
