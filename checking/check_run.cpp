#include "checking/check_run.h"

#include "checking/rules.h"

namespace tessaly {

bool CheckTemplateFields(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui) {
  CheckLog log(ui);
  const std::string& header = text.Header();
  RuleContext context{text, log, header};
  text.Rewind();
  text.NextLine();

  CheckRequiredFields(context);
  CheckFastTrackCode(context);
  CheckLengthLimits(context);
  CheckCompetentDepartment(context, department_list);
  CheckLegalRelation(context);
  CheckResearchOrCopy(context);
  CheckDraftingOrRevision(context);
  CheckInternationalAdoption(context);
  CheckPlanYears(context);
  if (CheckOldTemplate(context)) return false;
  CheckStandardCategory(context);
  CheckIcsCodes(context);
  return log.Count() == 0;
}

}  // namespace tessaly
