#pragma once
// The rule groups of the template check, in the order in which the check runs them.
// Each reads the text with the reader's steps and reports through the log.

#include <filesystem>
#include <string>

#include "checking/check_log.h"
#include "form/document_kind.h"
#include "form/form_fields.h"
#include "form/template_text.h"

namespace tessaly {

struct RuleContext {
  TemplateText& text;
  CheckLog& log;
  const std::string& header;         // the first line, which names the document kind
  FormKind kind = KindRead(header);  // the form the fields are read on
};

// Kind tests on the header as read.
inline bool IsMandatoryKind(const RuleContext& context) { return NamesMandatory(context.header); }
inline bool IsRecommendedKind(const RuleContext& context) { return NamesRecommended(context.header); }
inline bool IsGuidanceKind(const RuleContext& context) { return NamesGuidance(context.header); }
inline bool IsSampleKind(const RuleContext& context) { return NamesSample(context.header); }

// Required entries, technical committee, TC/SC number and technical administrative unit.
void CheckRequiredFields(RuleContext& context);
// Fast-track code, for kinds 推荐 and 指导.
void CheckFastTrackCode(RuleContext& context);
// Notes a sample class the form holds: the statement must carry its code.
void NoteSampleClass(RuleContext& context);
// Over-long free-text entries.
void CheckLengthLimits(RuleContext& context);
// The competent department against the department list.
void CheckCompetentDepartment(RuleContext& context, const std::filesystem::path& department_list);
// The relation to laws, regulations and mandatory standards is present.
void CheckLegalRelation(RuleContext& context);
// Researched or copied sample, and the copied sample number.
void CheckResearchOrCopy(RuleContext& context);
// New standard or revision, and the revised standard numbers.
void CheckDraftingOrRevision(RuleContext& context);
// Adoption of an international standard and the entries that go with it.
void CheckInternationalAdoption(RuleContext& context);
// Completion field and planned start year.
void CheckPlanYears(RuleContext& context);
// A template of an earlier edition; reports it and returns true.
bool CheckOldTemplate(RuleContext& context);
// A standard category was chosen.
void CheckStandardCategory(RuleContext& context);
// ICS classification codes.
void CheckIcsCodes(RuleContext& context);

}  // namespace tessaly
