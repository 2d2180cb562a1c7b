#pragma once
// The competent department's code for a statement: given directly in the template,
// or looked up by name in the department list.

#include <filesystem>
#include <string>
#include <variant>

#include "form/department_entry.h"
#include "form/document_notes.h"
#include "statements/variant.h"

namespace tessaly {

// The code, empty when no list line names the department; the missing list when it
// is needed and cannot be read.
std::variant<std::string, MissingDepartmentList> LookupDepartmentCode(const DepartmentEntry& entry, Variant variant,
                                                                      const std::filesystem::path& department_list);

}  // namespace tessaly
