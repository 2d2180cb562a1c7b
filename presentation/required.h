#pragma once
// What a report always carries with its outcome, such as the failure of a run that did
// not succeed. A report without it is a fault of the job that made it: it ends the
// program rather than show something made up.

#include <optional>
#include <stdexcept>

namespace tessaly {

template <typename T>
const T& Required(const std::optional<T>& value) {
  if (!value) throw std::logic_error("a report lacks what its outcome carries");
  return *value;
}

}  // namespace tessaly
