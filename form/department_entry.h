#pragma once
// The competent department as the template holds it: a code from the department list
// or a department's name.

#include <string>

#include "form/template_text.h"

namespace tessaly {

// When an entered department counts as a code rather than a name.
enum class DepartmentCodeForm {
  kNumberInFirstThreeBytes,  // the checks and the plan statement
  kThreeByteNumberBut604,    // the sample statement: 604 is always looked up by name
};

struct DepartmentEntry {
  std::string text;  // the entry's lines joined and trimmed

  bool IsCode(DepartmentCodeForm form) const;
};

// The lines after "主管部门" up to "*计划起始年".
DepartmentEntry ReadDepartmentEntry(TemplateText& text);

}  // namespace tessaly
