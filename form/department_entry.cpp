#include "form/department_entry.h"

#include "form/form_fields.h"
#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {

bool DepartmentEntry::IsCode(DepartmentCodeForm form) const {
  if (form == DepartmentCodeForm::kNumberInFirstThreeBytes) return IsNumber(FirstBytes(text, 3));
  return text.size() == 3 && IsNumber(text) && text != "604";
}

// Every form ends the entry at the same label.
DepartmentEntry ReadDepartmentEntry(TemplateText& text) {
  return {Trim(ReadFieldValue(text, FormField::kDepartment, FormKind::kMandatory).value)};
}

}  // namespace tessaly
