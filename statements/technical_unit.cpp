/*
 * Returns a filled unit just as it was read, and falls back to the committee name only when the
 * entry exists but is blank or not filled.
 */
#include "statements/technical_unit.h"

#include "form/committee_name.h"
#include "form/entry_values.h"
#include "form/form_fields.h"
#include "text/byte_text.h"

namespace tessaly {

std::string ReadTechnicalUnit(TemplateText& text, FormKind kind) {
  const FieldText unit = ReadFieldValue(text, FormField::kTechnicalUnit, kind);
  if (!unit.found) return "";
  if (!IsNotFilled(unit.value) && !Trim(unit.value).empty()) return unit.value;
  return EmptyWhenNotFilled(ReadCommitteeName(text));
}

}  // namespace tessaly
