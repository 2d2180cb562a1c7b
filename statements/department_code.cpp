#include "statements/department_code.h"

#include "form/department_list.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

void ReportMissingList(const std::filesystem::path& department_list, Reporter& ui) {
  const std::string path = PathText(std::filesystem::absolute(department_list).lexically_normal());
  ui.AddInformation(Gbk(" :  文件不存在:") + path + ";");
  ui.ShowRunStatus(Gbk("文件不存在::") + path + "...");
}

}  // namespace

// The plan statement compares the name in full-width form, the sample statement as entered.
std::optional<std::string> LookupDepartmentCode(const DepartmentEntry& entry, Variant variant,
                                                const std::filesystem::path& department_list, Reporter& ui) {
  const bool plan = variant == Variant::kPlan;
  if (entry.IsCode(plan ? DepartmentCodeForm::kNumberInFirstThreeBytes : DepartmentCodeForm::kThreeByteNumberBut604)) {
    return entry.text;
  }
  const auto departments = ReadDepartmentList(department_list);
  if (!departments) {
    ReportMissingList(department_list, ui);
    return std::nullopt;
  }
  const std::string key = plan ? ToFullWidth(entry.text) : entry.text;
  const Department* department = FindDepartmentByName(*departments, key, ListedNames::kAsListed);
  return department == nullptr ? std::string() : department->code;
}

}  // namespace tessaly
