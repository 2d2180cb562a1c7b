#pragma once
// Numbered check messages of one check run.

#include <string>

#include "form/reporter.h"

namespace tessaly {

class CheckLog {
 public:
  explicit CheckLog(Reporter& ui) : ui_(ui) {}

  // Raises the counter and adds " <n>:  <body>" to the information list.
  void AddCheckMessage(const std::string& body);
  int Count() const { return count_; }
  Reporter& Ui() { return ui_; }

 private:
  Reporter& ui_;
  int count_ = 0;
};

}  // namespace tessaly
