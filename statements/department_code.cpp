#include "statements/department_code.h"

#include "form/department_list.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

bool IsGivenAsCode(const std::string& department_text, Variant variant) {
  if (variant == Variant::kPlan) return IsNumber(FirstBytes(department_text, 3));
  return department_text.size() == 3 && IsNumber(department_text) && department_text != "604";
}

void ReportMissingList(const std::filesystem::path& department_list, Reporter& ui) {
  const std::string path = PathText(std::filesystem::absolute(department_list).lexically_normal());
  ui.AddInformation(Gbk(" :  文件不存在:") + path + ";");
  ui.ShowRunStatus(Gbk("文件不存在::") + path + "...");
}

}  // namespace

std::string ReadDepartmentText(TemplateText& text) {
  static const std::string kLabel = Gbk("主管部门");
  static const std::string kStop = Gbk("*计划起始年");
  return Trim(text.ReadField(kLabel, kStop));
}

std::optional<std::string> LookupDepartmentCode(const std::string& department_text, Variant variant,
                                                const std::filesystem::path& department_list,
                                                Reporter& ui) {
  if (IsGivenAsCode(department_text, variant)) return department_text;
  const auto departments = ReadDepartmentList(department_list);
  if (!departments) {
    ReportMissingList(department_list, ui);
    return std::nullopt;
  }
  const std::string key = variant == Variant::kPlan ? ToFullWidth(department_text) : department_text;
  for (const auto& department : *departments) {
    if (department.name == key) return department.code;
  }
  return std::string();
}

}  // namespace tessaly
