#include "checking/check_log.h"

#include <algorithm>
#include <variant>

namespace tessaly {

void CheckLog::AddCheckMessage(const std::string& body) {
  // Two rules that find the same problem of the same field name it in the same words.
  const auto same = [&](const DocumentNote& note) {
    const auto* finding = std::get_if<Finding>(&note);
    return finding != nullptr && finding->text == body;
  };
  if (std::any_of(notes_.begin(), notes_.end(), same)) return;
  notes_.emplace_back(Finding{++count_, body});
}

}  // namespace tessaly
