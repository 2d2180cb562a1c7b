#include "checking/rules.h"
#include "form/department_entry.h"
#include "form/department_list.h"
#include "form/entry_values.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {

// A department given as its code must match a line's code exactly; one given as its
// name is compared in full-width form, with the first line's name widened as well.
void CheckCompetentDepartment(RuleContext& context, const std::filesystem::path& department_list) {
  static const std::string kNotListed = Gbk("填写主管部门时，按下发模板所带帮助文件中的主管部门名称填写;");
  static const std::string kNoList = Gbk("文件不存在:");
  const DepartmentEntry entry = ReadDepartmentEntry(context.text);
  // An unfilled department is reported by the required-field pass.
  if (entry.text.empty() || IsNotFilled(entry.text)) return;
  const auto departments = ReadDepartmentList(department_list);
  if (!departments) {
    context.log.AddCheckMessage(kNoList + PathText(department_list) + ";");
    return;
  }
  const Department* listed =
      entry.IsCode(DepartmentCodeForm::kNumberInFirstThreeBytes)
          ? FindDepartmentByCode(*departments, entry.text)
          : FindDepartmentByName(*departments, ToFullWidth(entry.text), ListedNames::kFirstWidened);
  if (listed == nullptr) context.log.AddCheckMessage(kNotListed);
}

}  // namespace tessaly
