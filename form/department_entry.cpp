#include "form/department_entry.h"

#include "form/form_labels.h"
#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {

bool DepartmentEntry::IsCode(DepartmentCodeForm form) const {
  if (form == DepartmentCodeForm::kNumberInFirstThreeBytes) return IsNumber(FirstBytes(text, 3));
  return text.size() == 3 && IsNumber(text) && text != "604";
}

DepartmentEntry ReadDepartmentEntry(TemplateText& text) {
  const FormLabels& labels = Labels();
  return {Trim(text.ReadField(labels.department, labels.start_year))};
}

}  // namespace tessaly
