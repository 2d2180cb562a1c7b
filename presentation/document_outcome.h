#pragma once
// A walked proposal's result at a glance, for the submission list: how it came out, with
// a short label, and its own lines of the information list.

#include <cstddef>
#include <string>
#include <vector>

#include "workflow/run_report.h"

namespace tessaly {

enum class OutcomeMark {
  kPassed,            // its statement was built
  kFindings,          // the check found problems
  kConversionFailed,  // the converter gave no text, or the text ended too early
  kRefused,           // no statement: the header names no document kind, or a builder refused
};

struct DocumentOutcome {
  OutcomeMark mark = OutcomeMark::kPassed;
  std::size_t findings = 0;        // the numbered findings among its lines
  std::string label;               // code page 936: "通过", "3 处错误", "转换失败：超时", ...
  std::vector<std::string> lines;  // code page 936, as the information list shows them for it
};

DocumentOutcome OutcomeOf(const DocumentReport& document);

}  // namespace tessaly
