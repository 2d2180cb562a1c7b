#include "checking/rules.h"
#include "form/entry_values.h"
#include "form/form_fields.h"
#include "form/form_labels.h"
#include "form/printed_labels.h"
#include "form/tc_sc_number.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// The name under which an unfilled second value line of a label is reported; the
// first matching row wins, a label that matches none is used as written.
std::string NormalisedLabel(const std::string& label) {
  struct Row {
    const std::string& part;
    std::string name;
  };
  const FormLabels& labels = Labels();
  static const std::string kEnglishName = Gbk("*项目名称(英文)");
  static const std::string kChineseName = Gbk("*项目名称(中文)");
  static const Row kRows[] = {
      {labels.main_mandatory, Gbk("*主要强制的内容")},
      {labels.scope, Gbk("*范围和主要技术内容")},
      {labels.legal_relation_start, Gbk("*与有关法律、法规和强制性标准的关系")},
      {labels.products, Gbk("*标准所涉及的产品清单")},
      {labels.situation, Gbk("*国内外情况简要说明")},
  };
  if (Contains(label, labels.project_name) && !Contains(label, labels.numbered_project_name)) return kEnglishName;
  if (Contains(label, labels.numbered_project_name)) return kChineseName;
  for (const Row& row : kRows) {
    if (Contains(label, row.part)) return row.name;
  }
  return label;
}

void AddTcScComplaint(RuleContext& context, const std::string& entry, const std::string& complaint) {
  static const std::string kCaption = Gbk("全国TC/SC号 ");
  context.log.AddCheckMessage(kCaption + entry + complaint);
}

// The digits after "TC" (one to three) or after "SC" (one or two): a length
// complaint, else a digit complaint.
void CheckNumberPart(RuleContext& context, const std::string& entry, const std::string& part, std::size_t max_length,
                     const std::string& length_complaint, const std::string& digit_complaint) {
  if (part.empty() || part.size() > max_length) {
    AddTcScComplaint(context, entry, length_complaint);
  } else if (!IsAllDigits(part)) {
    AddTcScComplaint(context, entry, digit_complaint);
  }
}

void CheckTcNumber(RuleContext& context, const std::string& entry, const std::string& number) {
  static const std::string kLength = Gbk(" 输入有误,TC后边是一到三位；");
  static const std::string kDigits = Gbk(" 输入有误,TC后必须是一到三位数字；");
  CheckNumberPart(context, entry, number, 3, kLength, kDigits);
}

void CheckScNumber(RuleContext& context, const std::string& entry, const std::string& number) {
  static const std::string kLength = Gbk(" 输入有误,SC后边是一到两位；");
  static const std::string kDigits = Gbk(" 输入有误,SC后两位必须是数字；");
  CheckNumberPart(context, entry, number, 2, kLength, kDigits);
}

// `entry` is trimmed and upper-cased.
void CheckTcScEntry(RuleContext& context, const std::string& entry) {
  static const std::string kNoTc = Gbk(" 输入有误:必须以ＴＣ开头；");
  static const std::string kNoSlash = Gbk("填写全国TC/SC号错误:没有／;");
  if (!BeginsWith(entry, "TC")) {
    AddTcScComplaint(context, entry, kNoTc);
    return;
  }
  const TcScNumber number = ParseTcScNumber(entry);
  if (!number.has_sc) {
    CheckTcNumber(context, entry, number.tc);
  } else if (!number.has_slash) {
    context.log.AddCheckMessage(kNoSlash);
  } else {
    CheckTcNumber(context, entry, number.tc);
    CheckScNumber(context, entry, number.sc);
  }
}

// The field's own value, read without moving the pass, trimmed or the not-filled mark.
std::string FieldValueOf(const RuleContext& context, FormField field, FormKind kind) {
  TemplateText reading = context.text;
  return TrimmedOrNotFilled(ReadFieldValue(reading, field, kind).value);
}

// Whether the field holds a value below empty lines the user left before it (people
// press Enter in a cell): its own value, where the label that ends it follows.
bool FilledBelowEmptyLines(const RuleContext& context, FormField field) {
  TemplateText reading = context.text;
  const FieldText value = ReadFieldValue(reading, field, context.kind);
  return value.ended && !IsNotFilled(TrimmedOrNotFilled(value.value));
}

// Moves on to the line after the next technical administrative unit label, where the
// pass goes on, and tells whether the unit holds a value: the unit's own value, not
// the rest of its label on the line after "技术归口".
bool TechnicalUnitFilled(RuleContext& context) {
  TemplateText& text = context.text;
  text.SeekLabel(Labels().technical_unit);
  text.NextLine();
  TemplateText reading = text;  // the pass goes on from the line after the label
  const FormKind kind = IsSampleKind(context) ? FormKind::kSample : context.kind;
  const FieldText unit = ReadFieldValue(reading, FormField::kTechnicalUnit, kind);
  // A label that is not the unit's whole label leaves the line after it to tell.
  const std::string& value = unit.found ? unit.value : text.Current();
  return !IsNotFilled(TrimmedOrNotFilled(value));
}

// Committee, TC/SC number and technical administrative unit; `committee` is the
// committee's name, trimmed or the not-filled mark. Leaves the reader where the pass
// goes on.
void CheckCommittee(RuleContext& context, const std::string& committee) {
  static const std::string kOneOfBoth = Gbk("技术委员会和技术归口单位必须填写其中之一;");
  static const std::string kNotBoth = Gbk("技术委员会和技术归口单位不能同时填写;");
  static const std::string kTcScMissing = Gbk("若填写技术委员会则必须填写全国TC/SC号;");
  TemplateText& text = context.text;
  CheckLog& log = context.log;
  if (IsNotFilled(committee)) {
    if (TechnicalUnitFilled(context)) {
      log.NoteFilled(FormField::kTechnicalUnit);
    } else {
      log.AddCheckMessage(kOneOfBoth);
    }
    return;
  }
  // The statement's technical unit falls back to the committee's name.
  log.NoteFilled(FormField::kCommittee);
  log.NoteFilled(FormField::kTechnicalUnit);
  if (IsSampleKind(context)) return;
  text.SeekLabel(Labels().tc_sc);
  text.NextLine();
  std::string entry = TrimmedOrNotFilled(text.Current());
  if (IsNotFilled(entry) && FilledBelowEmptyLines(context, FormField::kTcSc)) {
    entry = FieldValueOf(context, FormField::kTcSc, context.kind);
  }
  if (IsNotFilled(entry)) {
    log.AddCheckMessage(kTcScMissing);
  } else {
    log.NoteFilled(FormField::kTcSc);
    CheckTcScEntry(context, UpperText(entry));
  }
  if (TechnicalUnitFilled(context)) log.AddCheckMessage(kNotBoth);
}

// One required label: its first and second value lines, unless the field's own value is
// filled (people press Enter in a cell before they write). The reader ends on the
// second value line, which may itself be the next label line.
void CheckRequiredLabel(RuleContext& context, const std::string& label, const std::string& first_value) {
  static const std::string kMustFill = Gbk("----必须填写;");
  TemplateText& text = context.text;
  const auto field = FieldOfLabelLine(label);
  const bool value_filled = field && FilledBelowEmptyLines(context, *field);
  const bool first_filled = value_filled || !IsNotFilled(first_value);
  if (!first_filled) context.log.AddCheckMessage(label + kMustFill);
  text.NextLine();
  // This label's value begins one line further down, after its continuation line.
  if (label == Labels().legal_relation) text.NextLine();
  const bool second_filled = value_filled || !IsNotFilled(TrimmedOrNotFilled(text.Current()));
  if (!second_filled) context.log.AddCheckMessage(NormalisedLabel(label) + kMustFill);
  if (field && first_filled && second_filled) context.log.NoteFilled(*field);
}

}  // namespace

void CheckRequiredFields(RuleContext& context) {
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.Rewind();
  text.NextLine();
  while (!text.Exhausted()) {
    text.SeekLabel(labels.required_mark);
    if (!Contains(text.Current(), labels.required_mark)) return;
    const std::string label = text.Current();
    text.NextLine();
    const std::string first_value = TrimmedOrNotFilled(text.Current());
    if (Contains(label, labels.committee)) {
      const bool below = IsNotFilled(first_value) && FilledBelowEmptyLines(context, FormField::kCommittee);
      CheckCommittee(context, below ? FieldValueOf(context, FormField::kCommittee, context.kind) : first_value);
    } else {
      CheckRequiredLabel(context, label, first_value);
    }
  }
}

void CheckFastTrackCode(RuleContext& context) {
  static const std::string kCodeMissing = Gbk("选择采用快速程序，必须填写快速程序代码;");
  if (!IsRecommendedKind(context) && !IsGuidanceKind(context)) return;
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  // Both forms with a fast track end its entries alike.
  if (!IsTicked(ReadFieldValue(text, FormField::kFastTrack, FormKind::kRecommended).value, labels.fast_track_option)) {
    return;
  }
  context.log.NoteFilled(FormField::kFastTrack);
  const std::string code = ReadFieldValue(text, FormField::kFastTrackCode, FormKind::kRecommended).value;
  if (Contains(code, labels.not_chosen)) {
    context.log.AddCheckMessage(kCodeMissing);
  } else if (!IsNotFilled(TrimmedOrNotFilled(code))) {
    context.log.NoteFilled(FormField::kFastTrackCode);
  }
}

void NoteSampleClass(RuleContext& context) {
  const FieldText sample_class = ReadFieldValue(context.text, FormField::kSampleClass, FormKind::kSample);
  const std::string value = TrimmedOrNotFilled(sample_class.value);
  if (sample_class.found && !IsNotFilled(value) && !Contains(value, Labels().not_chosen)) {
    context.log.NoteFilled(FormField::kSampleClass);
  }
}

void CheckLegalRelation(RuleContext& context) {
  static const std::string kMissing = Gbk("*与有关法律、法规和强制性标准的关系----必须填写;");
  TemplateText& text = context.text;
  text.FindLabel(Labels().legal_relation_unmarked);
  for (int i = 0; i < 3; ++i) text.NextLine();
  if (IsNotFilled(TrimmedOrNotFilled(text.Current()))) context.log.AddCheckMessage(kMissing);
}

}  // namespace tessaly
