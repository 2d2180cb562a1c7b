#include "checking/rules.h"
#include "checking/standard_numbers.h"
#include "form/entry_values.h"
#include "form/form_labels.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

// Every entry is read through the field's one reading, so a blank line a user left in a
// cell or a wrap of the page never changes which options are ticked or what a value is.
namespace tessaly {
namespace {

bool IsFilledIn(const std::string& value) { return !value.empty() && !IsNotFilled(value); }

FieldText Read(RuleContext& context, FormField field) {
  return ReadFieldWherePrinted(context.text, field, context.kind);
}

// Where a form has no such choice, a search for its label ends at the text's last line,
// which then stands for the options.
std::string LastLine(const TemplateText& text) { return text.Lines().empty() ? std::string() : text.Lines().back(); }

// An entry that a choice governs is read after the choice: without the choice's label
// the reading stands at the text's end and finds the entry empty.
std::string GovernedValue(RuleContext& context, const FieldText& choice, FormField field) {
  return choice.found ? Read(context, field).value : std::string();
}

void CheckResearchedSample(const std::string& copied_number, CheckLog& log) {
  static const std::string kMustBeEmpty = Gbk("若选择研制则被复制标样号应为空");
  const std::string number = Trim(UpperText(copied_number));
  // The form's own placeholders, "??" runs or a lone "GSB", count as left empty.
  if (!number.empty() && !Contains(number, kShortNotFilled) && number != "GSB") log.AddCheckMessage(kMustBeEmpty + ";");
}

void CheckCopiedSample(const std::string& copied_number, CheckLog& log) {
  static const std::string kRequired = Gbk("若选择复制则必须填写被复制标样号");
  const std::string number = Trim(copied_number);
  if (IsFilledIn(number)) {
    CheckCopiedSampleNumber(number, log);
  } else {
    log.AddCheckMessage(kRequired + ";");
  }
}

void CheckDraftedStandard(const std::string& revised_numbers, CheckLog& log) {
  static const std::string kMustBeEmpty = Gbk("若选择制定则被修订标准号应为空");
  if (IsFilledIn(revised_numbers)) log.AddCheckMessage(kMustBeEmpty + ";");
}

void CheckRevisedStandard(const std::string& revised_numbers, CheckLog& log) {
  static const std::string kRequired = Gbk("若选择修订则必须填写被修订标准号");
  if (IsFilledIn(revised_numbers)) {
    CheckRevisedNumbers(UpperText(revised_numbers), log);
  } else {
    log.AddCheckMessage(kRequired + ";");
  }
}

void CheckNothingAdopted(RuleContext& context) {
  static const std::string kNoNumber = Gbk("没有采用国际标准，不能填写采标号");
  static const std::string kNoConsistency = Gbk("没有采用国际标准，不能填写一致性程度标识");
  static const std::string kNoName = Gbk("没有采用国际标准，不能填写采标中文名称");
  CheckLog& log = context.log;
  if (IsFilledIn(Trim(Read(context, FormField::kAdoptedNumber).FirstLine()))) log.AddCheckMessage(kNoNumber + ";");
  if (Contains(Read(context, FormField::kConsistency).value, Labels().ticked)) {
    log.AddCheckMessage(kNoConsistency + ";");
  }
  if (IsFilledIn(Trim(Read(context, FormField::kAdoptedName).FirstLine()))) log.AddCheckMessage(kNoName + ";");
}

void CheckIsoAdopted(RuleContext& context) {
  static const std::string kNumberRequired = Gbk("选择采用国际标准，必须填写采标号");
  static const std::string kConsistencyRequired = Gbk("选择采用国际标准，必须填写一致性程度标识");
  static const std::string kOneConsistency = Gbk("一致性程度标识不能同时选定");
  const FormLabels& labels = Labels();
  CheckLog& log = context.log;
  if (!IsFilledIn(Trim(Read(context, FormField::kAdoptedNumber).FirstLine()))) {
    log.AddCheckMessage(kNumberRequired + ";");
  }
  const std::string options = Read(context, FormField::kConsistency).value;
  const int ticked = IsTicked(options, labels.identical) + IsTicked(options, labels.modified) +
                     IsTicked(options, labels.not_equivalent);
  if (ticked == 0) log.AddCheckMessage(kConsistencyRequired + ";");
  if (ticked >= 2) log.AddCheckMessage(kOneConsistency + ";");
}

}  // namespace

void CheckResearchOrCopy(RuleContext& context) {
  static const std::string kRequired = Gbk("*研制或复制----必须填写");
  const FormLabels& labels = Labels();
  const FieldText choice = Read(context, FormField::kResearchOrCopy);
  // The first line with a tick decides: a sample both researched and copied, the two
  // ticks on lines of their own, is taken as researched.
  std::string options = LastLine(context.text);
  if (choice.found) {
    options = choice.TickedLine({labels.research, labels.copy});
    if (options.empty()) context.log.AddCheckMessage(kRequired + ";");
  }
  const std::string copied_number = GovernedValue(context, choice, FormField::kCopiedNumber);
  if (IsTicked(options, labels.research)) CheckResearchedSample(copied_number, context.log);
  if (IsTicked(options, labels.copy)) CheckCopiedSample(copied_number, context.log);
}

void CheckDraftingOrRevision(RuleContext& context) {
  static const std::string kRequired = Gbk("*制定或修订----必须填写");
  static const std::string kNotBoth = Gbk("*制定或修订----不能同时选定");
  const FormLabels& labels = Labels();
  const FieldText choice = Read(context, FormField::kDraftingOrRevision);
  std::string options = LastLine(context.text);
  if (choice.found) {
    options = choice.value;
    const bool drafted = IsTicked(options, labels.drafting);
    const bool revised = IsTicked(options, labels.revision);
    if (!drafted && !revised) context.log.AddCheckMessage(kRequired + ";");
    if (drafted && revised) context.log.AddCheckMessage(kNotBoth + ";");
  }
  const std::string revised_numbers = Trim(GovernedValue(context, choice, FormField::kRevisedStandards));
  if (IsTicked(options, labels.drafting)) {
    CheckDraftedStandard(revised_numbers, context.log);
  } else if (IsTicked(options, labels.revision)) {
    CheckRevisedStandard(revised_numbers, context.log);
  }
}

void CheckInternationalAdoption(RuleContext& context) {
  const FormLabels& labels = Labels();
  // Untrimmed: a choice with a blank before "ISO" is none of the listed ones.
  const std::string choice = Read(context, FormField::kAdoption).FirstLine();
  if (Contains(choice, labels.nothing_adopted) || Contains(choice, labels.not_chosen)) {
    CheckNothingAdopted(context);
  } else if (choice == labels.iso || choice == labels.iso_iec || choice == labels.iec) {
    CheckIsoAdopted(context);
  }
}

void CheckStandardCategory(RuleContext& context) {
  static const std::string kRequired = Gbk("*标准类别----必须选择");
  if (Contains(Read(context, FormField::kCategory).FirstLine(), Labels().not_chosen)) {
    context.log.AddCheckMessage(kRequired + ";");
  }
}

}  // namespace tessaly
