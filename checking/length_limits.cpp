#include "checking/rules.h"
#include "form/committee_name.h"
#include "form/entry_values.h"
#include "form/form_labels.h"
#include "form/plan_years.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// A limit only ever reports; it never shortens the value.
void ReportIfTooLong(RuleContext& context, const std::string& value, std::size_t limit, const std::string& body) {
  if (value.size() > limit) context.log.AddCheckMessage(body + ";");
}

void CheckChineseProjectName(RuleContext& context) {
  static const std::string kBody = Gbk("项目名称（中文）过长，请重新输入");
  const FormLabels& labels = Labels();
  ReportIfTooLong(context, context.text.ReadField(labels.chinese_name, labels.project_name, 1), 500, kBody);
}

void CheckEnglishProjectName(RuleContext& context) {
  static const std::string kBody = Gbk("项目名称（英文）过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.english_name);
  text.NextLine();
  std::string value;
  if (IsMandatoryKind(context) || IsRecommendedKind(context)) {
    value = text.CollectUntil(labels.drafting_or_revision);
  } else if (IsGuidanceKind(context)) {
    value = text.CollectUntil(labels.adoption_start);
  }
  ReportIfTooLong(context, value, 500, kBody);
}

void CheckCommitteeName(RuleContext& context) {
  static const std::string kBody = Gbk("技术委员会名称过长，请重新输入");
  ReportIfTooLong(context, EmptyWhenNotFilled(ReadCommitteeName(context.text)), 150, kBody);
}

// The committee name is measured only when the unit is left unfilled.
void CheckTechnicalUnitAndCommittee(RuleContext& context) {
  static const std::string kBody = Gbk("技术归口单位名称过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.technical_unit);
  text.NextLine();
  if (!Contains(text.Current(), labels.technical_unit_rest)) return;
  text.NextLine();
  const std::string value =
      text.CollectUntil(IsSampleKind(context) ? labels.sample_units_required : labels.drafting_units);
  ReportIfTooLong(context, value, 150, kBody);
  const std::string trimmed = Trim(value);
  if (trimmed.empty() || IsNotFilled(trimmed)) CheckCommitteeName(context);
}

void CheckDraftingUnits(RuleContext& context) {
  static const std::string kBody = Gbk("起草单位过长，请重新输入");
  const FormLabels& labels = Labels();
  ReportIfTooLong(context, context.text.ReadField(labels.drafting_units, labels.department_required, 1), 300, kBody);
}

// What stands under the adopted number depends on the adoption choice.
void CheckAdoptedNumber(RuleContext& context) {
  static const std::string kBody = Gbk("采标号过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  const std::string choice = Trim(text.ReadField(labels.adoption, labels.adopted_number, 1));
  std::string value;
  if (choice == labels.itu || choice == labels.iso_recognised || choice == labels.advanced_foreign) {
    value = EmptyWhenNotFilled(Trim(text.ReadField(labels.adopted_number, labels.consistency, 1)));
  } else if (choice != labels.not_chosen && choice != labels.nothing_adopted) {
    value = EmptyWhenNotFilled(Trim(text.LineAfter(labels.adopted_number)));
  }
  ReportIfTooLong(context, value, 500, kBody);
}

void CheckAdoptedChineseName(RuleContext& context) {
  static const std::string kBody = Gbk("采标中文名称过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.adopted_name);
  text.NextLine();
  std::string value;
  if (IsMandatoryKind(context)) {
    value = text.CollectUntil(labels.category);
  } else if (IsRecommendedKind(context) || IsGuidanceKind(context)) {
    value = text.CollectUntil(labels.fast_track);
  }
  ReportIfTooLong(context, value, 500, kBody);
}

// A year (2008年, 6 bytes) or a period (3年, 3 bytes) is never too long; its form is
// a matter of the plan-year rules.
void CheckCompletionField(RuleContext& context) {
  static const std::string kBody = Gbk("完成年限名称过长，请重新输入");
  const YearEntry completion = ReadCompletionEntry(context.text, UnfilledYear::kEmpty);
  if (completion.IsYear() || completion.IsPeriod()) return;
  ReportIfTooLong(context, completion.text, 4, kBody);
}

void CheckPurpose(RuleContext& context) {
  static const std::string kBody = Gbk("目的、意义过长，请重新输入");
  const FormLabels& labels = Labels();
  ReportIfTooLong(context, context.text.ReadField(labels.purpose, labels.scope, 1), 4000, kBody);
}

void CheckScope(RuleContext& context) {
  static const std::string kBody = Gbk("范围和主要技术内容过长，请重新输入");
  const FormLabels& labels = Labels();
  std::string stop;
  if (IsMandatoryKind(context)) {
    stop = labels.main_mandatory;
  } else if (IsRecommendedKind(context) || IsGuidanceKind(context) || IsSampleKind(context)) {
    stop = labels.situation_start;
  } else {
    return;  // a header naming no kind gives no stop label
  }
  ReportIfTooLong(context, context.text.ReadField(labels.scope, stop, 2), 4000, kBody);
}

void CheckProductList(RuleContext& context) {
  static const std::string kBody = Gbk("标准所涉及的产品清单过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.product_list);
  std::string value;
  if (Contains(text.Current(), labels.product_list)) {
    text.NextLine();
    value = text.CollectUntil(labels.situation_start);
  }
  ReportIfTooLong(context, value, 4000, kBody);
}

// The entries that only the mandatory form has.
void CheckMandatoryEntries(RuleContext& context) {
  static const std::string kContentBody = Gbk("主要强制的内容过长，请重新输入");
  static const std::string kReasonBody = Gbk("强制的理由过长，请重新输入");
  static const std::string kRelationBody = Gbk("与有关法律法规和强制性标准的关系过长，请重新输入");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  ReportIfTooLong(context, text.ReadField(labels.main_mandatory, labels.mandatory_reasons, 2), 4000, kContentBody);
  ReportIfTooLong(context, text.ReadField(labels.mandatory_reasons, labels.legal_relation_start, 1), 4000, kReasonBody);
  ReportIfTooLong(context, text.ReadField(labels.legal_relation_start, labels.products, 3), 4000, kRelationBody);
  CheckProductList(context);
}

void CheckSituation(RuleContext& context) {
  static const std::string kBody = Gbk("国内外情况简要说明过长，请重新输入");
  const FormLabels& labels = Labels();
  const bool has_budget = IsMandatoryKind(context) || IsRecommendedKind(context);
  const std::string& stop = has_budget ? labels.budget : labels.remarks;
  ReportIfTooLong(context, context.text.ReadField(labels.situation, stop, 2), 4000, kBody);
}

void CheckBudget(RuleContext& context) {
  static const std::string kBody = Gbk("项目成本预算过长，请重新输入");
  const FormLabels& labels = Labels();
  ReportIfTooLong(context, context.text.ReadField(labels.budget, labels.remarks, 2), 2000, kBody);
}

void CheckRemarks(RuleContext& context) {
  static const std::string kBody = Gbk("备注过长，请重新输入");
  const FormLabels& labels = Labels();
  std::string value = context.text.ReadField(labels.remarks, labels.remarks_end, 1);
  // The remarks entry of the form holds a shorter not-filled mark.
  if (Contains(value, kShortNotFilled)) value.clear();
  ReportIfTooLong(context, value, 1000, kBody);
}

}  // namespace

void CheckLengthLimits(RuleContext& context) {
  CheckChineseProjectName(context);
  CheckEnglishProjectName(context);
  CheckTechnicalUnitAndCommittee(context);
  CheckDraftingUnits(context);
  CheckAdoptedNumber(context);
  CheckAdoptedChineseName(context);
  CheckCompletionField(context);
  CheckPurpose(context);
  CheckScope(context);
  if (IsMandatoryKind(context)) CheckMandatoryEntries(context);
  CheckSituation(context);
  if (IsMandatoryKind(context) || IsRecommendedKind(context)) CheckBudget(context);
  CheckRemarks(context);
}

}  // namespace tessaly
