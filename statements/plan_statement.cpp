#include "statements/plan_statement.h"

#include <utility>

#include "form/document_kind.h"
#include "form/entry_values.h"
#include "form/field_reading.h"
#include "form/form_labels.h"
#include "form/ics_entry.h"
#include "form/plan_years.h"
#include "form/submission_list.h"
#include "statements/conversion_check.h"
#include "statements/end_year.h"
#include "statements/plan_groups.h"
#include "statements/statement_build.h"
#include "statements/statement_text.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// Bytes of "建议书.doc" + "100200.txt" after the stem of a template text file, and of
// "草案.doc" after the stem of a draft.
constexpr std::size_t kTemplateNameSuffix = 20;
constexpr std::size_t kDraftNameSuffix = 8;

struct PlanBuild : StatementBuild {
  PlanBuild(TemplateText& template_text, const StatementInputs& statement_inputs, std::vector<FieldValue>& read,
            std::string_view file_name)
      : StatementBuild(template_text, statement_inputs, read, Variant::kPlan, PlanKindRead(template_text.Header())),
        text_file_name(file_name),
        mandatory(NamesMandatory(template_text.Header())),
        guidance(NamesGuidance(template_text.Header())) {}

  std::string_view text_file_name;
  bool mandatory;  // 强制
  bool guidance;   // 指导: no budget column

  // The guidance form decides where the English name and the situation end, the
  // mandatory form where the scope and the adopted name end.
  static FormKind PlanKindRead(std::string_view header) {
    if (NamesGuidance(header)) return FormKind::kGuidance;
    return NamesMandatory(header) ? FormKind::kMandatory : FormKind::kRecommended;
  }
  std::string ReadMandatoryFirst(FormField field) {
    return ReadFieldValue(text, field, mandatory ? FormKind::kMandatory : kind).value;
  }
  // A value of the 强制 form only; the other forms leave the column empty.
  void AppendMandatory(FormField field) {
    if (mandatory) {
      Append(field, ReadMandatoryFirst(field));
    } else {
      Append(RowOf(field).plan_column, "");
    }
  }
};

std::string KindCode(const std::string& header) {
  if (NamesMandatory(header)) return "Q";
  if (NamesRecommended(header)) return "T";
  return "Z";
}

// The drafting code: "Z" for a new standard, "X" for a revision (also when both are ticked on one line).
std::string DraftingOrRevision(PlanBuild& build) {
  const FormLabels& labels = Labels();
  const std::string line =
      build.ReadEntry(FormField::kDraftingOrRevision).TickedLine({labels.drafting, labels.revision});
  if (IsTicked(line, labels.revision)) return "X";
  if (IsTicked(line, labels.drafting)) return "Z";
  return "";
}

bool AppendGroup(PlanBuild& build, const PlanGroup& group, RefusedEntry entry) {
  if (!group.rejected.empty()) {
    return build.Refuse(Refusal{RefusalReason::kUnwritableCharacters, entry, group.rejected});
  }
  build.AppendBetween(group.text);
  return true;
}

// The adopted international standard's number.
std::string AdoptedStandardNumber(PlanBuild& build) {
  const FormLabels& labels = Labels();
  std::string source = Trim(build.Read(FormField::kAdoption));
  if (source == labels.itu || source == labels.iso_recognised || source == labels.advanced_foreign) {
    return EmptyWhenNotFilled(Trim(build.Read(FormField::kAdoptedNumber)));
  }
  if (source == labels.not_chosen || source == labels.nothing_adopted) return "";
  // The text is normalised already: another normalisation would only double its
  // quotes a second time and store two where the document has one.
  return EmptyWhenNotFilled(Trim(UpperText(build.ReadEntry(FormField::kAdoptedNumber).FirstLine())));
}

// The degree of correspondence; the last ticked option wins.
std::string AdoptionDegree(PlanBuild& build) {
  const FormLabels& labels = Labels();
  const std::string line =
      build.ReadEntry(FormField::kConsistency).TickedLine({labels.identical, labels.modified, labels.not_equivalent});
  std::string degree;
  for (const std::string* option : {&labels.identical, &labels.modified, &labels.not_equivalent}) {
    if (IsTicked(line, *option)) degree = *option;
  }
  return degree;
}

std::string AdoptionSource(PlanBuild& build) {
  const FormLabels& labels = Labels();
  std::string source = Trim(build.Read(FormField::kAdoption));
  if (IsNotFilled(source)) return "";
  if (source == labels.not_chosen) return labels.nothing_adopted;
  return source;
}

// The fast-track flag and code.
void AppendFastTrack(PlanBuild& build) {
  const FormLabels& labels = Labels();
  if (build.mandatory) {
    build.Append(FormField::kFastTrack, "");
    build.Append(FormField::kFastTrackCode, "");
    return;
  }
  const bool fast_track = IsTicked(build.Read(FormField::kFastTrack), labels.fast_track_option);
  build.Append(FormField::kFastTrack, fast_track ? "1" : "0", true);
  build.Append(FormField::kFastTrackCode, fast_track ? EmptyWhenNotFilled(build.Read(FormField::kFastTrackCode)) : "");
}

// Every listed document named like the proposal's draft, by its list number.
std::string AttachmentMarkers(const PlanBuild& build) {
  std::string markers;
  const std::string_view name = build.text_file_name;
  if (name.size() < kTemplateNameSuffix) return markers;
  const std::string_view stem = name.substr(0, name.size() - kTemplateNameSuffix);
  const auto& items = build.inputs.submission_items;
  for (std::size_t number = 0; number < items.size(); ++number) {
    const std::string item_name = FileNameText(items[number]);
    if (item_name.size() >= kDraftNameSuffix &&
        std::string_view(item_name).substr(0, item_name.size() - kDraftNameSuffix) == stem) {
      markers += "'~~draft" + std::to_string(number) + ".doc~~'";
    }
  }
  return markers;
}

// Columns f_plan_temp to f_forml_code and the two groups; false when a group is refused.
bool AppendProjectColumns(PlanBuild& build) {
  build.AppendRaw("f_plan_temp", "seq_plan_temp.nextval");
  build.Append("f_unit_code", kUnitCodePlaceholder);
  build.AppendMarked(FormField::kChineseName, kNameMark,
                     build.Note(FormField::kChineseName, build.Read(FormField::kChineseName)));
  build.Append(FormField::kEnglishName, build.Read(FormField::kEnglishName));
  build.Append("f_item_sign", KindCode(build.text.Header()));
  build.Append(FormField::kCategory, build.Read(FormField::kCategory));
  const std::string drafting = DraftingOrRevision(build);
  build.Append(FormField::kDraftingOrRevision, drafting, true);
  if (drafting == "X" &&
      !AppendGroup(build, RevisedStandardGroup(ReadRevisedStandards(build.text)), RefusedEntry::kRevisedStandards)) {
    return false;
  }
  return AppendGroup(build, IcsGroup(ReadIcsEntry(build.text, UntouchedEntry::kAsWritten)), RefusedEntry::kIcs);
}

// Columns f_intc to f_end_Year; false when the end year cannot be given.
bool AppendAdoptionAndYearColumns(PlanBuild& build) {
  build.Append(FormField::kAdoptedNumber, AdoptedStandardNumber(build));
  build.Append(FormField::kConsistency, AdoptionDegree(build), true);
  build.Append(FormField::kAdoption, AdoptionSource(build));
  AppendFastTrack(build);
  build.Append("f_start_Year", kStartYearPlaceholder);
  const YearEntry start = ReadStartYearEntry(build.text, UnfilledYear::kEmpty);
  const EndYear end_year = ReadEndYear(build.text, start);
  if (end_year.problem) return build.Refuse(Refusal{*end_year.problem});
  build.Append(FormField::kCompletion, end_year.year);
  return true;
}

void AppendContentColumns(PlanBuild& build) {
  build.Append(FormField::kPurpose, build.Read(FormField::kPurpose));
  build.Append(FormField::kScope, build.ReadMandatoryFirst(FormField::kScope));
  build.AppendMandatory(FormField::kMainMandatory);
  build.Append(FormField::kAdoptedName, build.ReadMandatoryFirst(FormField::kAdoptedName));
  build.AppendMandatory(FormField::kMandatoryReasons);
  build.AppendMandatory(FormField::kLegalRelation);
  build.AppendMandatory(FormField::kProducts);
  build.Append(FormField::kSituation, build.Read(FormField::kSituation));
  if (!build.guidance) build.Append(FormField::kBudget, build.Read(FormField::kBudget));
  std::string remark = build.Read(FormField::kRemarks);
  if (Contains(remark, kShortNotFilled)) remark.clear();
  build.Append(FormField::kRemarks, remark);
}

void AppendClosingColumns(PlanBuild& build) {
  build.Append("f_addit", kAdditPlaceholder);
  build.Append("f_fill_date", kFillDatePlaceholder);
  build.Append("f_decl_sign", kDeclSignPlaceholder);
  build.Append("f_writ_id", kWritIdPlaceholder);
  const std::string markers = AttachmentMarkers(build);
  // Without a draft in the list the column still gets a value, so the statement stays whole.
  build.AppendRaw("f_affix_sign", markers.empty() ? "''" : markers);
}

}  // namespace

AnalysisResult BuildPlanSql(TemplateText& text, std::string_view text_file_name, const StatementInputs& inputs,
                            std::vector<FieldValue>& read) {
  PlanBuild build(text, inputs, read, text_file_name);
  if (!ConversionComplete(text, kPlanConversionLimit))
    return AnalysisResult::Without(AnalysisOutcome::kConversionError);
  const bool written = AppendProjectColumns(build) && AppendOrganisationColumns(build, FormField::kDraftingUnits) &&
                       AppendAdoptionAndYearColumns(build);
  if (!written) return build.Refused();
  AppendContentColumns(build);
  AppendClosingColumns(build);
  return build.Finish("t_item_Plan_temp", "");
}

}  // namespace tessaly
