#include "checking/check_log.h"

namespace tessaly {

void CheckLog::AddCheckMessage(const std::string& body) { notes_.emplace_back(Finding{++count_, body}); }

}  // namespace tessaly
