#pragma once
// The numbered findings of one check run, and the required fields it found filled.

#include <string>
#include <vector>

#include "form/document_notes.h"
#include "form/form_field.h"

namespace tessaly {

class CheckLog {
 public:
  // Notes the next numbered finding, unless the same finding is noted already.
  void AddCheckMessage(const std::string& body);
  // Notes that the form is of an earlier edition; the finding saying so comes first.
  void NoteOldTemplate(const std::string& text) { notes_.emplace_back(OldTemplateNotice{text}); }
  int Count() const { return count_; }
  const DocumentNotes& Notes() const { return notes_; }

  // A required field the check found filled: the statement must carry a value for it.
  void NoteFilled(FormField field) { filled_.push_back(field); }
  const std::vector<FormField>& Filled() const { return filled_; }

 private:
  int count_ = 0;
  DocumentNotes notes_;
  std::vector<FormField> filled_;
};

}  // namespace tessaly
