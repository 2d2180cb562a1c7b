#pragma once
// Numbered check messages of one check run, and the required fields it found filled.

#include <string>
#include <vector>

#include "form/printed_labels.h"
#include "form/reporter.h"

namespace tessaly {

class CheckLog {
 public:
  explicit CheckLog(Reporter& ui) : ui_(ui) {}

  // Raises the counter and adds " <n>:  <body>" to the information list.
  void AddCheckMessage(const std::string& body);
  int Count() const { return count_; }
  Reporter& Ui() { return ui_; }

  // A required field the check found filled: the statement must carry a value for it.
  void NoteFilled(FormField field) { filled_.push_back(field); }
  const std::vector<FormField>& Filled() const { return filled_; }

 private:
  Reporter& ui_;
  int count_ = 0;
  std::vector<FormField> filled_;
};

}  // namespace tessaly
