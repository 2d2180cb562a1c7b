#pragma once

#include <filesystem>
#include <vector>

#include "form/document_notes.h"
#include "form/form_field.h"
#include "form/template_text.h"

namespace tessaly {

struct TemplateCheck {
  bool passed;                    // no problem found
  std::vector<FormField> filled;  // the required fields found filled
  DocumentNotes notes;            // one numbered finding per problem, in the order found
};

// Checks every field of a template text, reading it from its first line. Reads the
// department list only when the competent department rule needs it.
TemplateCheck CheckTemplate(TemplateText& text, const std::filesystem::path& department_list);

}  // namespace tessaly
