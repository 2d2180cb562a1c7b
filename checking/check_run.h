#pragma once

#include <filesystem>

#include "form/reporter.h"
#include "form/template_text.h"

namespace tessaly {

// Checks every field of a template text. Adds one numbered line to the information
// list per problem; true when there was none. Reads the department list only when
// the competent department rule needs it.
bool CheckTemplateFields(const TemplateText& text, const std::filesystem::path& department_list,
                         Reporter& ui);

// Reads the template text file, then checks it. Throws std::runtime_error naming the
// file when it cannot be read.
bool CheckTemplateFields(const std::filesystem::path& template_path,
                         const std::filesystem::path& department_list, Reporter& ui);

}  // namespace tessaly
