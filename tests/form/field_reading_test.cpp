/*
 * Checks UnreadFields, which compares the fields a check found filled with the values the reading
 * got for them. It returns the fields whose value was lost: empty, blank, still carrying the
 * not-filled mark, or a piece of the field's own label. An option's text is exempt from the label
 * rule, since it may rightly equal the end of its label.
 */
#include "form/field_reading.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

using F = FormField;

struct Case {
  const char* what;
  FieldValue read;  // value in UTF-8
  bool lost;
};

const Case kCases[] = {
    {"a value", {F::kScope, "本标准规定了检验规则。"}, false},
    {"an empty value", {F::kScope, ""}, true},
    {"blanks only", {F::kScope, "  "}, true},
    {"the not-filled mark", {F::kEnglishName, "???"}, true},
    {"the end of a wrapped label", {F::kEnglishName, "文)"}, true},
    {"a label's continuation line", {F::kScope, " 技术内容"}, true},
    {"a whole label", {F::kDraftingUnits, "*起草单位"}, true},
    {"text that merely ends like a label", {F::kCommittee, "全国电工仪器仪表标准化技术委员会"}, false},
    {"an option's text may end a label", {F::kResearchOrCopy, "复制", true}, false},
    {"but not an entry's", {F::kResearchOrCopy, "复制"}, true},
    {"a choice left empty", {F::kDraftingOrRevision, "", true}, true},
};

TEST(UnreadFields, AFieldFoundFilledIsUnreadWhenItsValueIsEmptyUnfilledOrAPieceOfALabel) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const FieldValue read{c.read.field, Gbk(c.read.value), c.read.choice};
    // Each case reports its one field as filled, so a lost value gives exactly that field and a
    // good one gives an empty list.
    const auto expected = c.lost ? std::vector<FormField>{c.read.field} : std::vector<FormField>{};
    EXPECT_EQ(UnreadFields({c.read.field}, {read}), expected);
  }
}

// "号" is BA C5 in code page 936: its trail byte alone ends the label's bytes, but no
// character of it.
TEST(UnreadFields, HalfACharacterIsNoLabelTail) {
  EXPECT_EQ(UnreadFields({F::kTcSc}, {{F::kTcSc, "\xC5"}}), std::vector<FormField>{});
}

TEST(UnreadFields, OnlyFieldsTheCheckFoundFilledEachOnceInReadingOrder) {
  const std::vector<FieldValue> read = {
      {F::kScope, ""}, {F::kBudget, ""}, {F::kEnglishName, ""}, {F::kScope, ""}, {F::kPurpose, "p"}};
  // The order follows the values read and not the first argument, so kScope comes first. The empty
  // kBudget is left out because it was not found filled.
  EXPECT_EQ(UnreadFields({F::kEnglishName, F::kScope, F::kPurpose}, read),
            (std::vector<FormField>{F::kScope, F::kEnglishName}));
}

}  // namespace
}  // namespace tessaly
