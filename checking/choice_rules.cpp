#include "checking/rules.h"
#include "checking/standard_numbers.h"
#include "form/entry_values.h"
#include "form/form_labels.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

void SkipLines(TemplateText& text, int count) {
  for (int i = 0; i < count; ++i) text.NextLine();
}

// The next `count` lines joined, for check boxes that the conversion spreads over lines.
std::string JoinNextLines(TemplateText& text, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) {
    text.NextLine();
    joined += text.Current();
  }
  return joined;
}

// The trimmed line after the next line that holds the label, searching on from here.
std::string TrimmedLineAfterNext(TemplateText& text, const std::string& label) {
  text.SeekLabel(label);
  text.NextLine();
  return Trim(text.Current());
}

bool IsFilledIn(const std::string& value) { return !value.empty() && !IsNotFilled(value); }

void CheckResearchedSample(RuleContext& context) {
  static const std::string kMustBeEmpty = Gbk("若选择研制则被复制标样号应为空");
  SkipLines(context.text, 3);
  const std::string number = Trim(UpperText(context.text.CollectUntil(Labels().foreign_sample)));
  // The form's own placeholders, "??" runs or a lone "GSB", count as left empty.
  if (!number.empty() && !Contains(number, kShortNotFilled) && number != "GSB") {
    context.log.AddCheckMessage(kMustBeEmpty + ";");
  }
}

void CheckCopiedSample(RuleContext& context) {
  static const std::string kRequired = Gbk("若选择复制则必须填写被复制标样号");
  SkipLines(context.text, 2);
  const std::string number = Trim(context.text.CollectUntil(Labels().foreign_sample));
  if (IsFilledIn(number)) {
    CheckCopiedSampleNumber(number, context.log);
  } else {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

void CheckDraftedStandard(RuleContext& context) {
  static const std::string kMustBeEmpty = Gbk("若选择制定则被修订标准号应为空");
  SkipLines(context.text, 2);
  if (IsFilledIn(Trim(context.text.CollectUntil(Labels().adoption)))) {
    context.log.AddCheckMessage(kMustBeEmpty + ";");
  }
}

void CheckRevisedStandard(RuleContext& context) {
  static const std::string kRequired = Gbk("若选择修订则必须填写被修订标准号");
  SkipLines(context.text, 2);
  const std::string numbers = Trim(context.text.CollectUntil(Labels().adoption));
  if (IsFilledIn(numbers)) {
    CheckRevisedNumbers(UpperText(numbers), context.log);
  } else {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

void CheckNothingAdopted(RuleContext& context) {
  static const std::string kNoNumber = Gbk("没有采用国际标准，不能填写采标号");
  static const std::string kNoConsistency = Gbk("没有采用国际标准，不能填写一致性程度标识");
  static const std::string kNoName = Gbk("没有采用国际标准，不能填写采标中文名称");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  if (IsFilledIn(TrimmedLineAfterNext(text, labels.adopted_number))) context.log.AddCheckMessage(kNoNumber + ";");
  text.SeekLabel(labels.consistency);
  if (Contains(JoinNextLines(text, 3), labels.ticked)) context.log.AddCheckMessage(kNoConsistency + ";");
  if (IsFilledIn(TrimmedLineAfterNext(text, labels.adopted_name))) context.log.AddCheckMessage(kNoName + ";");
}

void CheckIsoAdopted(RuleContext& context) {
  static const std::string kNumberRequired = Gbk("选择采用国际标准，必须填写采标号");
  static const std::string kConsistencyRequired = Gbk("选择采用国际标准，必须填写一致性程度标识");
  static const std::string kOneConsistency = Gbk("一致性程度标识不能同时选定");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.NextLine();
  if (!IsFilledIn(TrimmedLineAfterNext(text, labels.adopted_number))) {
    context.log.AddCheckMessage(kNumberRequired + ";");
  }
  text.SeekLabel(labels.consistency);
  const std::string options = JoinNextLines(text, 3);
  const int ticked = IsTicked(options, labels.identical) + IsTicked(options, labels.modified) +
                     IsTicked(options, labels.not_equivalent);
  if (ticked == 0) context.log.AddCheckMessage(kConsistencyRequired + ";");
  if (ticked >= 2) context.log.AddCheckMessage(kOneConsistency + ";");
}

}  // namespace

void CheckResearchOrCopy(RuleContext& context) {
  static const std::string kRequired = Gbk("*研制或复制----必须填写");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  const auto has_choice = [&] {
    return IsTicked(text.Current(), labels.research) || IsTicked(text.Current(), labels.copy);
  };
  text.FindLabel(labels.research_or_copy);
  if (Contains(text.Current(), labels.research_or_copy)) {
    text.NextLine();
    if (!has_choice()) {
      text.NextLine();
      if (!has_choice()) context.log.AddCheckMessage(kRequired + ";");
    }
  }
  // Without the label the last line of the text stands for the options.
  const std::string options = text.Current();
  if (IsTicked(options, labels.research)) CheckResearchedSample(context);
  // Both may be ticked; the copy rule then reads on from where the research rule stopped.
  if (IsTicked(options, labels.copy)) CheckCopiedSample(context);
}

void CheckDraftingOrRevision(RuleContext& context) {
  static const std::string kRequired = Gbk("*制定或修订----必须填写");
  static const std::string kNotBoth = Gbk("*制定或修订----不能同时选定");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.drafting_or_revision);
  std::string options = text.Current();
  if (Contains(options, labels.drafting_or_revision)) {
    options = JoinNextLines(text, 2);
    const bool drafted = IsTicked(options, labels.drafting);
    const bool revised = IsTicked(options, labels.revision);
    if (!drafted && !revised) context.log.AddCheckMessage(kRequired + ";");
    if (drafted && revised) context.log.AddCheckMessage(kNotBoth + ";");
  }
  if (IsTicked(options, labels.drafting)) {
    CheckDraftedStandard(context);
  } else if (IsTicked(options, labels.revision)) {
    CheckRevisedStandard(context);
  }
}

void CheckInternationalAdoption(RuleContext& context) {
  const FormLabels& labels = Labels();
  const std::string choice = context.text.LineAfter(labels.adoption);
  if (Contains(choice, labels.nothing_adopted) || Contains(choice, labels.not_chosen)) {
    CheckNothingAdopted(context);
  } else if (choice == labels.iso || choice == labels.iso_iec || choice == labels.iec) {
    CheckIsoAdopted(context);
  }
}

void CheckStandardCategory(RuleContext& context) {
  static const std::string kRequired = Gbk("*标准类别----必须选择");
  const FormLabels& labels = Labels();
  if (Contains(context.text.LineAfter(labels.category), labels.not_chosen)) {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

}  // namespace tessaly
