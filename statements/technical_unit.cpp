#include "statements/technical_unit.h"

#include <optional>

#include "form/committee_name.h"
#include "form/entry_values.h"
#include "form/form_labels.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

// The unit as entered; nullopt when the form has no unit entry under the label.
std::optional<std::string> ReadUnitEntry(TemplateText& text, Variant variant) {
  const FormLabels& labels = Labels();
  text.FindLabel(labels.technical_unit);
  if (variant == Variant::kPlan) {
    if (!Contains(text.Current(), labels.technical_unit_whole)) return std::nullopt;
    text.NextLine();
    return text.CollectUntil(labels.drafting_units);
  }
  // The sample form breaks the label: "单位" stands on the line after "技术归口".
  text.NextLine();
  if (!Contains(text.Current(), labels.technical_unit_rest)) return std::nullopt;
  text.NextLine();
  return text.CollectUntil(labels.sample_units);
}

}  // namespace

std::string ReadTechnicalUnit(TemplateText& text, Variant variant) {
  const auto unit = ReadUnitEntry(text, variant);
  if (!unit) return "";
  if (!IsNotFilled(*unit) && !Trim(*unit).empty()) return *unit;
  return EmptyWhenNotFilled(ReadCommitteeName(text));
}

}  // namespace tessaly
