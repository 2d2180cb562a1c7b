/*
 * Runs the rules over one template text in a fixed order, all writing to one log through a shared
 * context, and turns that log into the result.
 */
#include "checking/check_run.h"

#include "checking/rules.h"

namespace tessaly {

TemplateCheck CheckTemplate(TemplateText& text, const std::filesystem::path& department_list) {
  CheckLog log;
  const std::string& header = text.Header();
  RuleContext context{text, log, header};
  text.Rewind();
  text.NextLine();

  CheckRequiredFields(context);
  CheckFastTrackCode(context);
  if (IsSampleKind(context)) NoteSampleClass(context);
  CheckLengthLimits(context);
  CheckCompetentDepartment(context, department_list);
  CheckLegalRelation(context);
  CheckResearchOrCopy(context);
  CheckDraftingOrRevision(context);
  CheckInternationalAdoption(context);
  CheckPlanYears(context);
  // An old form skips the category and ICS rules but keeps what was logged so far.
  if (CheckOldTemplate(context)) return {false, log.Filled(), log.Notes()};
  CheckStandardCategory(context);
  CheckIcsCodes(context);
  return {log.Count() == 0, log.Filled(), log.Notes()};
}

}  // namespace tessaly
