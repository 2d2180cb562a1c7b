#include "checking/rules.h"

namespace tessaly {

void CheckLengthLimits(RuleContext&) {}

}  // namespace tessaly
