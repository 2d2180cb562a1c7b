#include "checking/field_values.h"
#include "checking/rules.h"
#include "checking/standard_numbers.h"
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
  static const std::string kStop = Gbk("采用国外标样");
  static const std::string kMustBeEmpty = Gbk("若选择研制则被复制标样号应为空");
  SkipLines(context.text, 3);
  const std::string number = Trim(UpperText(context.text.CollectUntil(kStop)));
  // The form's own placeholders, "??" runs or a lone "GSB", count as left empty.
  if (!number.empty() && !Contains(number, "??") && number != "GSB") {
    context.log.AddCheckMessage(kMustBeEmpty + ";");
  }
}

void CheckCopiedSample(RuleContext& context) {
  static const std::string kStop = Gbk("采用国外标样");
  static const std::string kRequired = Gbk("若选择复制则必须填写被复制标样号");
  SkipLines(context.text, 2);
  const std::string number = Trim(context.text.CollectUntil(kStop));
  if (IsFilledIn(number)) {
    CheckCopiedSampleNumber(number, context.log);
  } else {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

void CheckDraftedStandard(RuleContext& context) {
  static const std::string kStop = Gbk("采用国际标准");
  static const std::string kMustBeEmpty = Gbk("若选择制定则被修订标准号应为空");
  SkipLines(context.text, 2);
  if (IsFilledIn(Trim(context.text.CollectUntil(kStop)))) {
    context.log.AddCheckMessage(kMustBeEmpty + ";");
  }
}

void CheckRevisedStandard(RuleContext& context) {
  static const std::string kStop = Gbk("采用国际标准");
  static const std::string kRequired = Gbk("若选择修订则必须填写被修订标准号");
  SkipLines(context.text, 2);
  const std::string numbers = Trim(context.text.CollectUntil(kStop));
  if (IsFilledIn(numbers)) {
    CheckRevisedNumbers(UpperText(numbers), context.log);
  } else {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

void CheckNothingAdopted(RuleContext& context) {
  static const std::string kNumberLabel = Gbk("采标号");
  static const std::string kConsistencyLabel = Gbk("一致性程度标识");
  static const std::string kNameLabel = Gbk("采标中文名称");
  static const std::string kNoNumber = Gbk("没有采用国际标准，不能填写采标号");
  static const std::string kNoConsistency = Gbk("没有采用国际标准，不能填写一致性程度标识");
  static const std::string kNoName = Gbk("没有采用国际标准，不能填写采标中文名称");
  TemplateText& text = context.text;
  if (IsFilledIn(TrimmedLineAfterNext(text, kNumberLabel))) context.log.AddCheckMessage(kNoNumber + ";");
  text.SeekLabel(kConsistencyLabel);
  if (Contains(JoinNextLines(text, 3), "1 ")) context.log.AddCheckMessage(kNoConsistency + ";");
  if (IsFilledIn(TrimmedLineAfterNext(text, kNameLabel))) context.log.AddCheckMessage(kNoName + ";");
}

void CheckIsoAdopted(RuleContext& context) {
  static const std::string kNumberLabel = Gbk("采标号");
  static const std::string kConsistencyLabel = Gbk("一致性程度标识");
  static const std::string kNumberRequired = Gbk("选择采用国际标准，必须填写采标号");
  static const std::string kConsistencyRequired = Gbk("选择采用国际标准，必须填写一致性程度标识");
  static const std::string kOneConsistency = Gbk("一致性程度标识不能同时选定");
  TemplateText& text = context.text;
  text.NextLine();
  if (!IsFilledIn(TrimmedLineAfterNext(text, kNumberLabel))) {
    context.log.AddCheckMessage(kNumberRequired + ";");
  }
  text.SeekLabel(kConsistencyLabel);
  const std::string options = JoinNextLines(text, 3);
  const int ticked = Contains(options, "1 IDT") + Contains(options, "1 MOD") + Contains(options, "1 NEQ");
  if (ticked == 0) context.log.AddCheckMessage(kConsistencyRequired + ";");
  if (ticked >= 2) context.log.AddCheckMessage(kOneConsistency + ";");
}

}  // namespace

void CheckResearchOrCopy(RuleContext& context) {
  static const std::string kLabel = Gbk("*研制或复制");
  static const std::string kResearched = Gbk("1 研制");
  static const std::string kCopied = Gbk("1 复制");
  static const std::string kRequired = Gbk("*研制或复制----必须填写");
  TemplateText& text = context.text;
  const auto has_choice = [&] {
    return Contains(text.Current(), kResearched) || Contains(text.Current(), kCopied);
  };
  text.FindLabel(kLabel);
  if (Contains(text.Current(), kLabel)) {
    text.NextLine();
    if (!has_choice()) {
      text.NextLine();
      if (!has_choice()) context.log.AddCheckMessage(kRequired + ";");
    }
  }
  // Without the label the last line of the text stands for the options.
  const std::string options = text.Current();
  if (Contains(options, kResearched)) CheckResearchedSample(context);
  // Both may be ticked; the copy rule then reads on from where the research rule stopped.
  if (Contains(options, kCopied)) CheckCopiedSample(context);
}

void CheckDraftingOrRevision(RuleContext& context) {
  static const std::string kLabel = Gbk("*制定或修订");
  static const std::string kDrafted = Gbk("1 制定");
  static const std::string kRevised = Gbk("1 修订");
  static const std::string kRequired = Gbk("*制定或修订----必须填写");
  static const std::string kNotBoth = Gbk("*制定或修订----不能同时选定");
  TemplateText& text = context.text;
  text.FindLabel(kLabel);
  std::string options = text.Current();
  if (Contains(options, kLabel)) {
    options = JoinNextLines(text, 2);
    const bool drafted = Contains(options, kDrafted);
    const bool revised = Contains(options, kRevised);
    if (!drafted && !revised) context.log.AddCheckMessage(kRequired + ";");
    if (drafted && revised) context.log.AddCheckMessage(kNotBoth + ";");
  }
  if (Contains(options, kDrafted)) {
    CheckDraftedStandard(context);
  } else if (Contains(options, kRevised)) {
    CheckRevisedStandard(context);
  }
}

void CheckInternationalAdoption(RuleContext& context) {
  static const std::string kLabel = Gbk("采用国际标准");
  static const std::string kNone = Gbk("无");
  static const std::string kNotChosen = Gbk("请选择");
  const std::string choice = context.text.LineAfter(kLabel);
  if (Contains(choice, kNone) || Contains(choice, kNotChosen)) {
    CheckNothingAdopted(context);
  } else if (choice == "ISO" || choice == "ISO/IEC" || choice == "IEC") {
    CheckIsoAdopted(context);
  }
}

void CheckStandardCategory(RuleContext& context) {
  static const std::string kLabel = Gbk("*标准类别");
  static const std::string kNotChosen = Gbk("请选择");
  static const std::string kRequired = Gbk("*标准类别----必须选择");
  if (Contains(context.text.LineAfter(kLabel), kNotChosen)) context.log.AddCheckMessage(kRequired + ";");
}

}  // namespace tessaly
