#include "checking/rules.h"

namespace tessaly {

void CheckCompetentDepartment(RuleContext&, const std::filesystem::path&) {}

}  // namespace tessaly
