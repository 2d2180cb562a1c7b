#pragma once
// What the analysis of one template text yields: its INSERT statement, or why there
// is none.

#include <string>
#include <utility>

namespace tessaly {

enum class AnalysisOutcome {
  kStatement,         // one complete INSERT statement
  kHeaderRejected,    // the first line names no document kind
  kCheckFailed,       // the template checks reported at least one problem
  kConversionError,   // the text ends too early: the conversion lost part of the document
  kStatementRefused,  // a value cannot be written, or was not read although the check found
                      // it filled; the information list says which
};

struct AnalysisResult {
  AnalysisOutcome outcome;
  std::string statement;  // for kStatement only: one line, no line break

  static AnalysisResult Statement(std::string statement) { return {AnalysisOutcome::kStatement, std::move(statement)}; }
  static AnalysisResult Without(AnalysisOutcome outcome) { return {outcome, {}}; }

  bool operator==(const AnalysisResult&) const = default;
};

}  // namespace tessaly
