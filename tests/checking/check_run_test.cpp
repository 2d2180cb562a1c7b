/*
 * Tests the numbering of check messages and the rule that recognises an old template. Both go
 * through a CheckLog whose notes are replayed by ShownNotes, so the tests compare what a user
 * would be shown: the information lines and the message boxes.
 */
#include <gtest/gtest.h>

#include "checking/check_log.h"
#include "checking/rules.h"
#include "tests/support/recording_ui.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::ShownNotes;

TEST(CheckLogTest, NumbersMessagesFromOneWithBlankColonAndTwoBlanks) {
  CheckLog log;
  log.AddCheckMessage("a;");
  log.AddCheckMessage("b;");
  log.AddCheckMessage("c;");
  EXPECT_EQ(ShownNotes(log.Notes()).information, (std::vector<std::string>{" 1:  a;", " 2:  b;", " 3:  c;"}));
  EXPECT_EQ(log.Count(), 3);
  // Numbering belongs to the log object, so a new log starts again at 1.
  CheckLog next_document;
  next_document.AddCheckMessage("d;");
  EXPECT_EQ(ShownNotes(next_document.Notes()).information, std::vector<std::string>{" 1:  d;"});
}

struct OldTemplateCase {
  const char* name;
  std::vector<const char*> utf8_lines;
  bool old;
};

class OldTemplateTest : public ::testing::TestWithParam<OldTemplateCase> {};

TEST_P(OldTemplateTest, ReportsOnceAndShowsThePlainBox) {
  std::vector<std::string> lines;
  for (const char* line : GetParam().utf8_lines) lines.push_back(Gbk(line));
  TemplateText text(lines);
  CheckLog log;
  const std::string header = text.Header();
  RuleContext context{text, log, header};

  EXPECT_EQ(CheckOldTemplate(context), GetParam().old);
  const test::RecordingUi ui = ShownNotes(log.Notes());
  if (GetParam().old) {
    // The same sentence appears twice: numbered and closed by a semicolon in the information list,
    // and bare in the message box.
    const std::string body = Gbk("您使用的为旧模版，请您重新下载模板！");
    EXPECT_EQ(ui.information, std::vector<std::string>{" 1:  " + body + ";"});
    EXPECT_EQ(ui.messages, (std::vector<test::ShownMessage>{{MessageKind::kPlain, body}}));
  } else {
    EXPECT_TRUE(ui.information.empty());
    EXPECT_TRUE(ui.messages.empty());
  }
}

// The funding label counts only with its star, and the adoption label is found even on the first
// line behind other text. A text without lines is not old.
INSTANTIATE_TEST_SUITE_P(Labels, OldTemplateTest,
                         ::testing::Values(OldTemplateCase{"FundingSource", {"推荐", "x", "*经费来源", "y"}, true},
                                           OldTemplateCase{"AdoptionDegreeOnHeader", {"推荐 采用程度"}, true},
                                           OldTemplateCase{"FundingSourceWithoutStar", {"推荐", "经费来源"}, false},
                                           OldTemplateCase{"Current", {"推荐", "*标准类别", "产品"}, false},
                                           OldTemplateCase{"Empty", {}, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tessaly
