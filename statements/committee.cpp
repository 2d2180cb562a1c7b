#include "statements/committee.h"

#include "checking/field_values.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

std::string TcNumber(std::string_view field, Variant variant) {
  const std::size_t not_filled = PositionOf(field, kNotFilled);
  if (variant == Variant::kPlan ? not_filled != 0 : (not_filled >= 1 && not_filled <= 7)) return "";
  if (!Contains(field, "SC")) return Trim(BytesFrom(field, 3));
  const std::size_t slash = PositionOf(field, "/");
  if (slash <= 3) return "";
  return Trim(field.substr(2, slash - 3));
}

std::string ScNumber(std::string_view field, Variant variant) {
  const std::size_t sc = PositionOf(field, "SC");
  if (sc == 0) return "";
  std::string number = Trim(BytesFrom(field, sc + 2));
  if (variant == Variant::kSample && Contains(number, "?")) number.clear();
  return number;
}

}  // namespace

bool IsCommitteeNameFilled(std::string_view name) { return !IsNotFilled(name) && !Trim(name).empty(); }

TcScNumbers SplitTcScField(std::string_view field, Variant variant) {
  return {TcNumber(field, variant), ScNumber(field, variant)};
}

TcScNumbers SplitTcSc(TemplateText& text, Variant variant) {
  static const std::string kLabel = Gbk("TC/SC号");
  static const std::string kStop = Gbk("技术归口");
  return SplitTcScField(UpperText(text.ReadField(kLabel, kStop)), variant);
}

}  // namespace tessaly
