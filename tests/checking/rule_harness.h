#pragma once
// Runs one rule group of the template check over a small text written in UTF-8 and
// gives back the information lines it added, in UTF-8 for readable comparisons.

#include <string>
#include <vector>

#include "checking/rules.h"
#include "processing/gbk.h"
#include "tests/support/recording_ui.h"

namespace tessaly::testing {

using Lines = std::vector<std::string>;

inline Lines ToUtf8(const Lines& gbk_lines) {
  Lines result;
  for (const std::string& line : gbk_lines) result.push_back(GbkToUtf8Lossy(line));
  return result;
}

// The rule sees the text as the check run leaves it: positioned on the header line.
inline Lines RunRuleOnGbk(void (*rule)(RuleContext&), const Lines& gbk_lines) {
  RecordingUi ui;
  CheckLog log(ui);
  TemplateText text(gbk_lines);
  const std::string header = text.Header();
  RuleContext context{text, log, header};
  text.Rewind();
  text.NextLine();
  rule(context);
  return ToUtf8(ui.information);
}

inline Lines RunRule(void (*rule)(RuleContext&), const Lines& utf8_lines) {
  Lines gbk_lines;
  for (const std::string& line : utf8_lines) gbk_lines.push_back(Gbk(line));
  return RunRuleOnGbk(rule, gbk_lines);
}

// Message bodies numbered from 1 as the information list shows them.
inline Lines Numbered(const Lines& bodies) {
  Lines result;
  for (std::size_t i = 0; i < bodies.size(); ++i) result.push_back(" " + std::to_string(i + 1) + ":  " + bodies[i]);
  return result;
}

}  // namespace tessaly::testing
