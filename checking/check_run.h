#pragma once

#include <filesystem>

#include "form/reporter.h"
#include "form/template_text.h"

namespace tessaly {

// Checks every field of a template text, reading it from its first line. Adds one
// numbered line to the information list per problem; true when there was none. Reads
// the department list only when the competent department rule needs it.
bool CheckTemplateFields(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui);

}  // namespace tessaly
