#pragma once

#include <filesystem>
#include <vector>

#include "form/printed_labels.h"
#include "form/reporter.h"
#include "form/template_text.h"

namespace tessaly {

struct TemplateCheck {
  bool passed;                    // no problem found
  std::vector<FormField> filled;  // the required fields found filled
};

// Checks every field of a template text, reading it from its first line. Adds one
// numbered line to the information list per problem. Reads the department list only
// when the competent department rule needs it.
TemplateCheck CheckTemplate(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui);

// CheckTemplate(…).passed.
bool CheckTemplateFields(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui);

}  // namespace tessaly
