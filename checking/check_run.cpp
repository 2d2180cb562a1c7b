#include "checking/check_run.h"

#include "checking/rules.h"

namespace tessaly {

TemplateCheck CheckTemplate(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui) {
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
  if (CheckOldTemplate(context)) return {false, log.Filled()};
  CheckStandardCategory(context);
  CheckIcsCodes(context);
  return {log.Count() == 0, log.Filled()};
}

bool CheckTemplateFields(TemplateText& text, const std::filesystem::path& department_list, Reporter& ui) {
  return CheckTemplate(text, department_list, ui).passed;
}

}  // namespace tessaly
