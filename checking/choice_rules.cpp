#include "checking/rules.h"

namespace tessaly {

void CheckResearchOrCopy(RuleContext&) {}
void CheckDraftingOrRevision(RuleContext&) {}
void CheckInternationalAdoption(RuleContext&) {}
void CheckStandardCategory(RuleContext&) {}

}  // namespace tessaly
