#include <algorithm>

#include "form/department_list.h"
#include "checking/field_values.h"
#include "checking/rules.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// A department entered as its code matches a line with exactly that code.
bool CodeListed(const std::vector<Department>& departments, const std::string& code) {
  return std::any_of(departments.begin(), departments.end(),
                     [&code](const Department& department) { return department.code == code; });
}

// A department entered as its name is compared in full-width form. The first line's
// name is widened as well; the later lines must already hold the full-width form.
bool NameListed(const std::vector<Department>& departments, const std::string& name) {
  const std::string key = ToFullWidth(name);
  for (std::size_t i = 0; i < departments.size(); ++i) {
    const std::string& listed = departments[i].name;
    if ((i == 0 ? ToFullWidth(listed) : listed) == key) return true;
  }
  return false;
}

}  // namespace

void CheckCompetentDepartment(RuleContext& context, const std::filesystem::path& department_list) {
  static const std::string kLabel = Gbk("主管部门");
  static const std::string kStop = Gbk("*计划起始年");
  static const std::string kNotListed =
      Gbk("填写主管部门时，按下发模板所带帮助文件中的主管部门名称填写;");
  static const std::string kNoList = Gbk("文件不存在:");
  // An unfilled department is reported by the required-field pass.
  const std::string value = TrimmedOrNotFilled(context.text.ReadField(kLabel, kStop, 1));
  if (IsNotFilled(value)) return;
  const auto departments = ReadDepartmentList(department_list);
  if (!departments) {
    context.log.AddCheckMessage(kNoList + PathText(department_list) + ";");
    return;
  }
  const bool given_as_code = IsNumber(FirstBytes(value, 3));
  const bool listed = given_as_code ? CodeListed(*departments, value) : NameListed(*departments, value);
  if (!listed) context.log.AddCheckMessage(kNotListed);
}

}  // namespace tessaly
