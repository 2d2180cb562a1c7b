#include "checking/check_log.h"

namespace tessaly {

void CheckLog::AddCheckMessage(const std::string& body) {
  ++count_;
  ui_.AddInformation(" " + std::to_string(count_) + ":  " + body);
}

}  // namespace tessaly
