#pragma once
// What the analysis of one template text yields: its INSERT statement, or why there
// is none, with what the check and the builders found on the way.

#include <string>
#include <utility>

#include "form/document_notes.h"

namespace tessaly {

enum class AnalysisOutcome {
  kStatement,         // one complete INSERT statement
  kHeaderRejected,    // the first line names no document kind
  kCheckFailed,       // the template checks reported at least one problem
  kConversionError,   // the text ends too early: the conversion lost part of the document
  kStatementRefused,  // a value cannot be written, or was not read although the check found
                      // it filled; the notes say which
};

struct AnalysisResult {
  AnalysisOutcome outcome;
  std::string statement;  // for kStatement only: one line, no line break
  DocumentNotes notes;    // the check's findings, or the builder's refusals, in order

  static AnalysisResult Statement(std::string statement) {
    return {AnalysisOutcome::kStatement, std::move(statement), {}};
  }
  static AnalysisResult Without(AnalysisOutcome outcome, DocumentNotes notes = {}) {
    return {outcome, {}, std::move(notes)};
  }

  bool operator==(const AnalysisResult&) const = default;
};

}  // namespace tessaly
