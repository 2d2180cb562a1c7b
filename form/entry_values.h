#pragma once
// What an entry holds when the user left it as the form gives it.

#include <string>
#include <string_view>

#include "text/byte_text.h"

namespace tessaly {

// The not-filled mark: a value that contains it was left unfilled.
inline constexpr std::string_view kNotFilled = "???";
// The shorter mark that the remarks and the copied-sample entries are tested for.
inline constexpr std::string_view kShortNotFilled = "??";

inline bool IsNotFilled(std::string_view value) { return Contains(value, kNotFilled); }

// The trimmed line, or the not-filled mark when nothing is left of it.
inline std::string TrimmedOrNotFilled(std::string_view line) {
  std::string value = Trim(line);
  if (value.empty()) value = kNotFilled;
  return value;
}

inline std::string EmptyWhenNotFilled(std::string value) {
  if (IsNotFilled(value)) value.clear();
  return value;
}

}  // namespace tessaly
