#include <algorithm>
#include <iterator>

#include "form/committee_name.h"
#include "checking/field_values.h"
#include "checking/rules.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// A limit only ever reports; it never shortens the value.
void ReportIfTooLong(RuleContext& context, const std::string& value, std::size_t limit,
                     const std::string& body) {
  if (value.size() > limit) context.log.AddCheckMessage(body + ";");
}

std::string EmptyWhenNotFilled(std::string value) {
  if (IsNotFilled(value)) value.clear();
  return value;
}

void CheckChineseProjectName(RuleContext& context) {
  static const std::string kBody = Gbk("项目名称（中文）过长，请重新输入");
  ReportIfTooLong(context, context.text.ReadField(Gbk("(中文)"), Gbk("项目名称"), 1), 500, kBody);
}

void CheckEnglishProjectName(RuleContext& context) {
  static const std::string kLabel = Gbk("(英文)");
  static const std::string kPlanStop = Gbk("*制定或修订");
  static const std::string kGuidanceStop = Gbk("采用国际");
  static const std::string kBody = Gbk("项目名称（英文）过长，请重新输入");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  text.NextLine();
  std::string value;
  if (IsMandatoryKind(context) || IsRecommendedKind(context)) {
    value = text.CollectUntil(kPlanStop);
  } else if (IsGuidanceKind(context)) {
    value = text.CollectUntil(kGuidanceStop);
  }
  ReportIfTooLong(context, value, 500, kBody);
}

void CheckCommitteeName(RuleContext& context) {
  static const std::string kBody = Gbk("技术委员会名称过长，请重新输入");
  ReportIfTooLong(context, EmptyWhenNotFilled(ReadCommitteeName(context.text)), 150, kBody);
}

// The committee name is measured only when the unit is left unfilled.
void CheckTechnicalUnitAndCommittee(RuleContext& context) {
  static const std::string kLabel = Gbk("技术归口");
  static const std::string kUnit = Gbk("单位");
  static const std::string kSampleStop = Gbk("*研复制单位");
  static const std::string kPlanStop = Gbk("*起草单位");
  static const std::string kBody = Gbk("技术归口单位名称过长，请重新输入");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  text.NextLine();
  if (!Contains(text.Current(), kUnit)) return;
  text.NextLine();
  const std::string value = text.CollectUntil(IsSampleKind(context) ? kSampleStop : kPlanStop);
  ReportIfTooLong(context, value, 150, kBody);
  const std::string trimmed = Trim(value);
  if (trimmed.empty() || IsNotFilled(trimmed)) CheckCommitteeName(context);
}

void CheckDraftingUnits(RuleContext& context) {
  static const std::string kBody = Gbk("起草单位过长，请重新输入");
  ReportIfTooLong(context, context.text.ReadField(Gbk("*起草单位"), Gbk("*主管部门"), 1), 300, kBody);
}

// What stands under the adopted number depends on the adoption choice.
void CheckAdoptedNumber(RuleContext& context) {
  static const std::string kChoiceLabel = Gbk("采用国际标准");
  static const std::string kNumberLabel = Gbk("采标号");
  static const std::string kNumberStop = Gbk("一致性程度标识");
  static const std::string kOtherBodies[] = {"ITU", Gbk("ISO确认的国际组织"), Gbk("国外先进标准")};
  static const std::string kNothing[] = {Gbk("请选择"), Gbk("无")};
  static const std::string kBody = Gbk("采标号过长，请重新输入");
  TemplateText& text = context.text;
  const std::string choice = Trim(text.ReadField(kChoiceLabel, kNumberLabel, 1));
  const auto is_choice = [&choice](const std::string& option) { return choice == option; };
  std::string value;
  if (std::any_of(std::begin(kOtherBodies), std::end(kOtherBodies), is_choice)) {
    value = EmptyWhenNotFilled(Trim(text.ReadField(kNumberLabel, kNumberStop, 1)));
  } else if (std::none_of(std::begin(kNothing), std::end(kNothing), is_choice)) {
    value = EmptyWhenNotFilled(Trim(text.LineAfter(kNumberLabel)));
  }
  ReportIfTooLong(context, value, 500, kBody);
}

void CheckAdoptedChineseName(RuleContext& context) {
  static const std::string kLabel = Gbk("采标中文名称");
  static const std::string kMandatoryStop = Gbk("*标准类别");
  static const std::string kOtherStop = Gbk("采用快速程序");
  static const std::string kBody = Gbk("采标中文名称过长，请重新输入");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  text.NextLine();
  std::string value;
  if (IsMandatoryKind(context)) {
    value = text.CollectUntil(kMandatoryStop);
  } else if (IsRecommendedKind(context) || IsGuidanceKind(context)) {
    value = text.CollectUntil(kOtherStop);
  }
  ReportIfTooLong(context, value, 500, kBody);
}

// A year (2008年, 6 bytes) or a period (3年, 3 bytes) is never too long; its form is
// a matter of the plan-year rules.
void CheckCompletionField(RuleContext& context) {
  static const std::string kBody = Gbk("完成年限名称过长，请重新输入");
  const std::string value = Trim(EmptyWhenNotFilled(context.text.LineAfter(Gbk("*完成年限"))));
  if (value.size() == 6 || value.size() == 3) return;
  ReportIfTooLong(context, value, 4, kBody);
}

void CheckPurpose(RuleContext& context) {
  static const std::string kBody = Gbk("目的、意义过长，请重新输入");
  ReportIfTooLong(context, context.text.ReadField(Gbk("*目的﹑意义"), Gbk("*范围和主要"), 1), 4000, kBody);
}

void CheckScope(RuleContext& context) {
  static const std::string kBody = Gbk("范围和主要技术内容过长，请重新输入");
  std::string stop;
  if (IsMandatoryKind(context)) {
    stop = Gbk("*主要强制");
  } else if (IsRecommendedKind(context) || IsGuidanceKind(context) || IsSampleKind(context)) {
    stop = Gbk("*国内外");
  } else {
    return;  // a header naming no kind gives no stop label
  }
  ReportIfTooLong(context, context.text.ReadField(Gbk("*范围和主要"), stop, 2), 4000, kBody);
}

void CheckProductList(RuleContext& context) {
  static const std::string kLabel = Gbk("产品清单");
  static const std::string kStop = Gbk("*国内外");
  static const std::string kBody = Gbk("标准所涉及的产品清单过长，请重新输入");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  std::string value;
  if (Contains(text.Current(), kLabel)) {
    text.NextLine();
    value = text.CollectUntil(kStop);
  }
  ReportIfTooLong(context, value, 4000, kBody);
}

// The entries that only the mandatory form has.
void CheckMandatoryEntries(RuleContext& context) {
  static const std::string kContentBody = Gbk("主要强制的内容过长，请重新输入");
  static const std::string kReasonBody = Gbk("强制的理由过长，请重新输入");
  static const std::string kRelationBody = Gbk("与有关法律法规和强制性标准的关系过长，请重新输入");
  TemplateText& text = context.text;
  ReportIfTooLong(context, text.ReadField(Gbk("*主要强制"), Gbk("*强制的理由"), 2), 4000, kContentBody);
  ReportIfTooLong(context, text.ReadField(Gbk("*强制的理由"), Gbk("*与有关法律"), 1), 4000, kReasonBody);
  ReportIfTooLong(context, text.ReadField(Gbk("*与有关法律"), Gbk("*标准所涉及"), 3), 4000, kRelationBody);
  CheckProductList(context);
}

void CheckSituation(RuleContext& context) {
  static const std::string kBody = Gbk("国内外情况简要说明过长，请重新输入");
  const bool has_budget = IsMandatoryKind(context) || IsRecommendedKind(context);
  const std::string stop = has_budget ? Gbk("项目成本预算") : Gbk("备注");
  ReportIfTooLong(context, context.text.ReadField(Gbk("*国内外情况"), stop, 2), 4000, kBody);
}

void CheckBudget(RuleContext& context) {
  static const std::string kBody = Gbk("项目成本预算过长，请重新输入");
  ReportIfTooLong(context, context.text.ReadField(Gbk("项目成本预算"), Gbk("备注"), 2), 2000, kBody);
}

void CheckRemarks(RuleContext& context) {
  static const std::string kBody = Gbk("备注过长，请重新输入");
  std::string value = context.text.ReadField(Gbk("备注"), Gbk("注1"), 1);
  // The remarks entry of the form holds a shorter not-filled mark.
  if (Contains(value, "??")) value.clear();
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
