#pragma once
// The competent department's code for a statement: given directly in the template,
// or looked up by name in the department list.

#include <filesystem>
#include <optional>
#include <string>

#include "form/reporter.h"
#include "form/template_text.h"
#include "statements/variant.h"

namespace tessaly {

// The trimmed department entry of the template.
std::string ReadDepartmentText(TemplateText& text);

// The code, empty when no list line names the department. nullopt when the list
// is needed and cannot be read; the two messages about it are then shown.
std::optional<std::string> LookupDepartmentCode(const std::string& department_text, Variant variant,
                                                const std::filesystem::path& department_list,
                                                Reporter& ui);

}  // namespace tessaly
