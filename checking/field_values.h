#pragma once
// Small value tests shared by the field rules: the not-filled mark, the document
// kind named by the header, whole-digit texts.

#include <string>
#include <string_view>

#include "checking/rules.h"
#include "processing/byte_text.h"
#include "processing/gbk.h"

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

// Kind tests: plain substring tests on the header as read.
inline bool IsMandatoryKind(const RuleContext& context) {
  static const std::string kMandatory = Gbk("强制");
  return Contains(context.header, kMandatory);
}

inline bool IsRecommendedKind(const RuleContext& context) {
  static const std::string kRecommended = Gbk("推荐");
  return Contains(context.header, kRecommended);
}

inline bool IsGuidanceKind(const RuleContext& context) {
  static const std::string kGuidance = Gbk("指导");
  return Contains(context.header, kGuidance);
}

inline bool IsSampleKind(const RuleContext& context) {
  static const std::string kSample = Gbk("样品");
  return Contains(context.header, kSample);
}

}  // namespace tessaly
