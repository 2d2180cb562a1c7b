#pragma once
// What the check and the statement builders have to tell about one document, in the
// order they found it. A finding's text is its rule's own (code page 936); a refusal is a
// typed reason the presentation words; how each one is shown, its number's layout or a
// box beside its line, is the shells' affair.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tessaly {

// A numbered finding of the check; the numbers of one check run count from 1.
struct Finding {
  int number = 0;
  std::string text;
  bool operator==(const Finding&) const = default;
};

// The form is of an earlier edition: the user must hear it at once, not only in the list.
struct OldTemplateNotice {
  std::string text;
  bool operator==(const OldTemplateNotice&) const = default;
};

// Why a builder gives no statement; the presentation words it.
enum class RefusalReason {
  kStartYearNotNumber,    // the planned start year is no four digits, and the end year counts from it
  kPeriodNotNumber,       // the completion period does not start with a digit
  kUnwritableCharacters,  // an entry holds characters a statement cannot; see entry and rejected
};

// The entries a builder may refuse for their characters.
enum class RefusedEntry { kRevisedStandards, kIcs };

struct Refusal {
  RefusalReason reason = RefusalReason::kUnwritableCharacters;
  RefusedEntry entry = RefusedEntry::kRevisedStandards;  // kUnwritableCharacters
  std::string rejected = {};                             // kUnwritableCharacters: the part refused, code page 936
  bool operator==(const Refusal&) const = default;
};

// The department list a builder needed cannot be read.
struct MissingDepartmentList {
  std::filesystem::path path;  // absolute
  bool operator==(const MissingDepartmentList&) const = default;
};

using DocumentNote = std::variant<Finding, OldTemplateNotice, Refusal, MissingDepartmentList>;
using DocumentNotes = std::vector<DocumentNote>;

}  // namespace tessaly
