#include "form/committee_name.h"

#include "form/form_fields.h"

namespace tessaly {

std::string ReadCommitteeName(TemplateText& text) {
  // Every form ends the name at the same line.
  return ReadFieldValue(text, FormField::kCommittee, FormKind::kMandatory).value;
}

}  // namespace tessaly
