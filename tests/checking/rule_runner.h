#pragma once
// Runs one rule group of the template check over a small text and returns the
// information-list lines it added, in UTF-8 for readable comparisons.

#include <functional>
#include <string>
#include <vector>

#include "checking/check_log.h"
#include "checking/rules.h"
#include "form/template_text.h"
#include "tests/support/recording_ui.h"
#include "text/gbk.h"

namespace tessaly::test {

using Lines = std::vector<std::string>;

inline std::vector<std::string> GbkLines(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  lines.reserve(utf8_lines.size());
  for (const auto& line : utf8_lines) lines.push_back(Gbk(line));
  return lines;
}

inline std::vector<std::string> Utf8Lines(const std::vector<std::string>& gbk_lines) {
  std::vector<std::string> lines;
  lines.reserve(gbk_lines.size());
  for (const auto& line : gbk_lines) lines.push_back(GbkToUtf8Lossy(line));
  return lines;
}

// The rule sees the text as the check run leaves it: on the header line.
inline std::vector<std::string> RunRuleOnBytes(const std::function<void(RuleContext&)>& rule,
                                               std::vector<std::string> gbk_lines) {
  TemplateText text(std::move(gbk_lines));
  CheckLog log;
  const std::string header = text.Header();
  RuleContext context{text, log, header};
  text.Rewind();
  text.NextLine();
  rule(context);
  return Utf8Lines(ShownNotes(log.Notes()).information);
}

inline std::vector<std::string> RunRule(const std::function<void(RuleContext&)>& rule,
                                        const std::vector<std::string>& utf8_lines) {
  return RunRuleOnBytes(rule, GbkLines(utf8_lines));
}

// The information lines that the bodies give when added in this order.
inline std::vector<std::string> Numbered(const std::vector<std::string>& bodies) {
  std::vector<std::string> lines;
  lines.reserve(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) lines.push_back(" " + std::to_string(i + 1) + ":  " + bodies[i]);
  return lines;
}

}  // namespace tessaly::test
