#include "statements/technical_unit.h"

#include <optional>

#include "checking/field_values.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "statements/committee.h"

namespace tessaly {
namespace {

// The unit as entered; nullopt when the form has no unit entry under the label.
std::optional<std::string> ReadUnitEntry(TemplateText& text, Variant variant) {
  static const std::string kLabel = Gbk("技术归口");
  text.FindLabel(kLabel);
  if (variant == Variant::kPlan) {
    static const std::string kPlanLabel = Gbk("技术归口单位");
    static const std::string kStop = Gbk("*起草单位");
    if (!Contains(text.Current(), kPlanLabel)) return std::nullopt;
    text.NextLine();
    return text.CollectUntil(kStop);
  }
  // The sample form breaks the label: "单位" stands on the line after "技术归口".
  static const std::string kLabelRest = Gbk("单位");
  static const std::string kStop = Gbk("研复制单位");
  text.NextLine();
  if (!Contains(text.Current(), kLabelRest)) return std::nullopt;
  text.NextLine();
  return text.CollectUntil(kStop);
}

}  // namespace

std::string ReadTechnicalUnit(TemplateText& text, Variant variant) {
  const auto unit = ReadUnitEntry(text, variant);
  if (!unit) return "";
  if (!IsNotFilled(*unit) && !Trim(*unit).empty()) return *unit;
  std::string committee = ReadCommitteeName(text);
  if (IsNotFilled(committee)) committee.clear();
  return committee;
}

}  // namespace tessaly
