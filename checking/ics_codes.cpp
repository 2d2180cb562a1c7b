#include "checking/rules.h"

namespace tessaly {

void CheckIcsCodes(RuleContext&) {}

}  // namespace tessaly
