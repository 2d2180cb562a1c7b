#pragma once
// Numbered check messages of one check run.

#include <string>

#include "app/user_interface.h"

namespace tessaly {

class CheckLog {
 public:
  explicit CheckLog(UserInterface& ui) : ui_(ui) {}

  // Raises the counter and adds " <n>:  <body>" to the information list.
  void AddCheckMessage(const std::string& body);
  int Count() const { return count_; }
  UserInterface& Ui() { return ui_; }

 private:
  UserInterface& ui_;
  int count_ = 0;
};

}  // namespace tessaly
