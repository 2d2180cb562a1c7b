#include "checking/rules.h"

namespace tessaly {

void CheckPlanYears(RuleContext&) {}

}  // namespace tessaly
