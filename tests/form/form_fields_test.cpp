/*
 * Checks the reading of single fields from a form's text and the tables that drive it.
 * ReadFieldValue looks up the field's label for the given form kind, steps over the label's lines
 * and collects the value up to the next label. FieldRows describes each field once, with its
 * columns, limit and printing on each form, while PrintedLabels gives the order of the labels on
 * one form. The last two tests keep these tables consistent, because a field missing from one of
 * them would go unread without an error.
 */
#include "form/form_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "form/printed_labels.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// The one reading of a field's value, whichever way the page broke its label and
// whatever empty lines stand around the value.
TEST(ReadFieldValue, TableOfLayouts) {
  // found tells whether the label is there, not whether it has a value: a label directly followed
  // by the next one gives true and an empty string. Label lines are stepped over once, so in
  // "技术归口", "单位", "单位" the second "单位" is the value. A scope label with unknown wording is still
  // skipped by its line count, whereas the unit is not found unless its whole label is there.
  const struct {
    const char* what;
    FormField field;
    FormKind kind;
    Lines lines;  // UTF-8, after the header
    bool found;
    const char* value;
  } cases[] = {
      {"unit on one line",
       FormField::kTechnicalUnit,
       FormKind::kMandatory,
       {"技术归口单位", "钢协", "*起草单位"},
       true,
       "钢协"},
      {"unit over two lines",
       FormField::kTechnicalUnit,
       FormKind::kMandatory,
       {"技术归口", "单位", "钢协", "*起草单位"},
       true,
       "钢协"},
      {"unit over two lines on the sample form",
       FormField::kTechnicalUnit,
       FormKind::kSample,
       {"技术归口", "单位", "钢协", "*研复制单位"},
       true,
       "钢协"},
      {"unit on one line on the sample form",
       FormField::kTechnicalUnit,
       FormKind::kSample,
       {"技术归口单位", "钢协", "*研复制单位"},
       true,
       "钢协"},
      {"unit ends at either layout's next label",
       FormField::kTechnicalUnit,
       FormKind::kSample,
       {"技术归口单位", "", "*起草单位", "甲"},
       true,
       ""},
      {"unit between empty lines",
       FormField::kTechnicalUnit,
       FormKind::kRecommended,
       {"技术归口单位", "", "钢协", "", "*起草单位"},
       true,
       "钢协"},
      {"unit whose value is the rest of its label",
       FormField::kTechnicalUnit,
       FormKind::kSample,
       {"技术归口", "单位", "单位", "*研复制单位"},
       true,
       "单位"},
      {"unit without its whole label",
       FormField::kTechnicalUnit,
       FormKind::kMandatory,
       {"技术归口", "钢协", "*起草单位"},
       false,
       ""},
      {"scope label on one line",
       FormField::kScope,
       FormKind::kRecommended,
       {"*范围和主要技术内容", "甲", "*国内外"},
       true,
       "甲"},
      {"scope label as printed",
       FormField::kScope,
       FormKind::kRecommended,
       {"*范围和主要", "技术内容", "甲", "*国内外"},
       true,
       "甲"},
      {"scope label not recognised: its line count",
       FormField::kScope,
       FormKind::kRecommended,
       {"*范围和主要", "条款", "甲", "*国内外"},
       true,
       "甲"},
      {"legal relation over three lines",
       FormField::kLegalRelation,
       FormKind::kMandatory,
       {"*与有关法律、法规", "和强制性标准的", "关系", "甲", "乙", "*标准所涉及"},
       true,
       "甲乙"},
      {"committee up to the line that is exactly 全国",
       FormField::kCommittee,
       FormKind::kSample,
       {"*技术委员会", "", "全国TC/SC号委", "全国", "TC/SC号"},
       true,
       "全国TC/SC号委"},
      {"code on the text's last line",
       FormField::kFastTrackCode,
       FormKind::kRecommended,
       {"快速程序代码", "B"},
       true,
       "B"},
      {"free text never takes the text's last line", FormField::kRemarks, FormKind::kSample, {"备注", "甲"}, true, ""},
      {"no label", FormField::kPurpose, FormKind::kSample, {"甲", "乙"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The kind is passed to the reading explicitly, so this header need not name a form.
    Lines lines = {"h"};
    for (const std::string& line : c.lines) lines.push_back(Gbk(line));
    TemplateText text(lines);
    const FieldText read = ReadFieldValue(text, c.field, c.kind);
    EXPECT_EQ(read.found, c.found);
    EXPECT_EQ(read.value, Gbk(c.value));
  }
}

// insert() reports false for a value the set already holds, which is how a repeated field or
// column name shows up.
TEST(FieldRows, EachFieldOnceWithAColumnNamedOnceInEachStatement) {
  std::set<FormField> fields;
  std::set<std::string_view> plan_columns;
  std::set<std::string_view> sample_columns;
  for (const FieldRow& row : FieldRows()) {
    EXPECT_TRUE(fields.insert(row.field).second) << row.label;
    // Comparing addresses requires RowOf to return the table's own row; an equal copy would fail.
    EXPECT_EQ(&RowOf(row.field), &row);
    // An empty column name means that the statement has no column for the field. Several rows may
    // share that, so it is kept out of the uniqueness check.
    if (!row.plan_column.empty()) {
      EXPECT_TRUE(plan_columns.insert(row.plan_column).second) << row.plan_column;
    }
    if (!row.sample_column.empty()) {
      EXPECT_TRUE(sample_columns.insert(row.sample_column).second) << row.sample_column;
    }
    // A byte limit and its message come as a pair: a limit without a message fails here, and so
    // does a message without a limit.
    EXPECT_EQ(row.limit.bytes > 0, !row.limit.too_long.empty()) << row.label;
  }
}

// A field a form prints has its place in that form's order, once, in its own lines; a
// row added without its place would be read on no form.
TEST(FieldRows, EveryPrintedFieldHasOnePlaceOnEachFormThatPrintsIt) {
  for (const FormKind kind : {FormKind::kMandatory, FormKind::kRecommended, FormKind::kGuidance, FormKind::kSample}) {
    const std::vector<PrintedLabel>& labels = PrintedLabels(kind);
    for (const FieldRow& row : FieldRows()) {
      // A null printing means that this form does not print the field, and then its label list
      // must not contain it either.
      const Printing* printing = row.PrintingOn(kind);
      // Counting instead of searching also catches a field placed twice, where a search would stop
      // at the first place.
      const auto placed = std::count_if(labels.begin(), labels.end(),
                                        [&](const PrintedLabel& label) { return label.field == row.field; });
      SCOPED_TRACE(row.label);
      EXPECT_EQ(placed, printing != nullptr ? 1 : 0) << static_cast<int>(kind);
      // With exactly one place known, the search below cannot return the end iterator, so reading
      // through it is valid.
      if (printing != nullptr && placed == 1) {
        const auto label =
            std::find_if(labels.begin(), labels.end(), [&](const PrintedLabel& l) { return l.field == row.field; });
        EXPECT_EQ(label->lines, printing->lines);
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
