#include "checking/rules.h"

namespace tessaly {

void CheckRequiredFields(RuleContext&) {}
void CheckFastTrackCode(RuleContext&) {}
void CheckLegalRelation(RuleContext&) {}

}  // namespace tessaly
