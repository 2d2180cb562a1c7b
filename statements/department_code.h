#pragma once
// The competent department's code for a statement: given directly in the template,
// or looked up by name in the department list.

#include <filesystem>
#include <optional>
#include <string>

#include "form/department_entry.h"
#include "form/reporter.h"
#include "statements/variant.h"

namespace tessaly {

// The code, empty when no list line names the department. nullopt when the list
// is needed and cannot be read; the two messages about it are then shown.
std::optional<std::string> LookupDepartmentCode(const DepartmentEntry& entry, Variant variant,
                                                const std::filesystem::path& department_list, Reporter& ui);

}  // namespace tessaly
