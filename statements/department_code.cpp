/*
 * Gives the code of a department entry, either the entry itself or the result of a name search in
 * the list file, with the variant choosing both the code test and the search key.
 */
#include "statements/department_code.h"

#include "form/department_list.h"
#include "text/text_helpers.h"

namespace tessaly {

// The plan statement compares the name in full-width form, the sample statement as entered.
std::variant<std::string, MissingDepartmentList> LookupDepartmentCode(const DepartmentEntry& entry, Variant variant,
                                                                      const std::filesystem::path& department_list) {
  const bool plan = variant == Variant::kPlan;
  if (entry.IsCode(plan ? DepartmentCodeForm::kNumberInFirstThreeBytes : DepartmentCodeForm::kThreeByteNumberBut604)) {
    return entry.text;
  }
  // Read only for names: an entry that is already a code needs no list file.
  const auto departments = ReadDepartmentList(department_list);
  if (!departments) return MissingDepartmentList{std::filesystem::absolute(department_list).lexically_normal()};
  const std::string key = plan ? ToFullWidth(entry.text) : entry.text;
  const Department* department = FindDepartmentByName(*departments, key, ListedNames::kAsListed);
  // An unlisted name is still the string alternative, distinct from a missing list.
  return department == nullptr ? std::string() : department->code;
}

}  // namespace tessaly
