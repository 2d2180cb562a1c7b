#include "statements/sample_statement.h"

#include <utility>

#include "form/entry_values.h"
#include "form/form_labels.h"
#include "form/plan_years.h"
#include "statements/conversion_check.h"
#include "statements/end_year.h"
#include "statements/statement_build.h"
#include "statements/statement_text.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/text_helpers.h"

namespace tessaly {
namespace {

// The development code: "研制" for a developed sample, "复制" for a copy (also when both are ticked on one line).
std::string DevelopmentOrCopy(StatementBuild& build) {
  const FormLabels& labels = Labels();
  const std::string line = build.ReadEntry(FormField::kResearchOrCopy).TickedLine({labels.research, labels.copy});
  if (IsTicked(line, labels.copy)) return labels.copy;
  if (IsTicked(line, labels.research)) return labels.research;
  return "";
}

// The copied sample's number, collected from the first line after "被复制"
// that holds "GSB", that line upper-cased. The first three bytes stand for "GSB".
std::string CopiedSampleNumber(StatementBuild& build) {
  const FormLabels& labels = Labels();
  build.text.FindLabel(labels.copied_number);
  build.text.NextLine();
  build.text.SeekUpperCased("GSB");
  const std::string number = build.text.CollectUntil(labels.foreign_sample_start);
  return "GSB " + Trim(BytesFrom(number, 3));
}

// The start-year line, searched on from the line that ended the previous field.
YearEntry StartYearEntry(StatementBuild& build) {
  build.text.NextLine();
  build.text.SeekLabel(Labels().start_year);
  build.text.NextLine();
  return YearEntryOf(build.text.Current(), UnfilledYear::kEmpty);
}

// Columns f_sample_temp to f_devel_sample.
void AppendProjectColumns(StatementBuild& build) {
  const FormLabels& labels = Labels();
  build.AppendRaw("f_sample_temp", "seq_sample_temp.nextval");
  build.Append("f_unit_code", kUnitCodePlaceholder);
  build.AppendMarked(FormField::kChineseName, kNameMark,
                     build.Note(FormField::kChineseName, build.Read(FormField::kChineseName)));
  build.Append(FormField::kEnglishName, build.Read(FormField::kEnglishName));
  build.Append(FormField::kSampleClass, SampleClassCode(build.Read(FormField::kSampleClass)), true);
  const std::string development = DevelopmentOrCopy(build);
  build.Append(FormField::kResearchOrCopy, development, true);
  build.Append(FormField::kCopiedNumber, development == labels.copy ? CopiedSampleNumber(build) : "");
}

// Columns f_intc_name to f_end_Year; false when the end year cannot be given.
bool AppendForeignSampleAndYearColumns(StatementBuild& build) {
  build.Append(FormField::kForeignSample, EmptyWhenNotFilled(build.Read(FormField::kForeignSample)));
  build.Append("f_start_Year", kStartYearPlaceholder);
  const YearEntry start = StartYearEntry(build);
  const EndYear end_year = ReadEndYear(build.text, start);
  if (end_year.problem) return build.Refuse(Refusal{*end_year.problem});
  build.Append(FormField::kCompletion, end_year.year);
  return true;
}

void AppendContentColumns(StatementBuild& build) {
  AppendPurposeAndScope(build);
  build.Append(FormField::kSituation, build.Read(FormField::kSituation));
  build.Append("f_outlay", "");
  build.Append(FormField::kRemarks, EmptyWhenNotFilled(build.Read(FormField::kRemarks)));
  build.Append("f_fill_date", kFillDatePlaceholder);
  build.Append("f_decl_sign", kDeclSignPlaceholder);
  build.Append("f_writ_id", kWritIdPlaceholder);
}

}  // namespace

// A line that begins with no class text, "请选择" among them, gives no code.
std::string SampleClassCode(std::string_view class_line) {
  for (const auto& [text, code] : Labels().sample_classes) {
    if (BeginsWith(class_line, text)) return code;
  }
  return "";
}

AnalysisResult BuildSampleSql(TemplateText& text, const StatementInputs& inputs, std::vector<FieldValue>& read) {
  StatementBuild build(text, inputs, read, Variant::kSample, FormKind::kSample);
  if (!ConversionComplete(text, kSampleConversionLimit)) {
    return AnalysisResult::Without(AnalysisOutcome::kConversionError);
  }
  AppendProjectColumns(build);
  if (!AppendOrganisationColumns(build, FormField::kSampleUnits) || !AppendForeignSampleAndYearColumns(build)) {
    return build.Refused();
  }
  AppendContentColumns(build);
  return build.Finish("t_item_sample_temp", " ");
}

}  // namespace tessaly
