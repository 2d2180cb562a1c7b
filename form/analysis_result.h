#pragma once
// The analysis result of one document: one of the three words below, or one
// complete INSERT statement.

#include <string_view>

namespace tessaly {

inline constexpr std::string_view kResultNotTemplate = "checkWordName";
inline constexpr std::string_view kResultCheckFailed = "null_check";
inline constexpr std::string_view kResultConversionFailed = "0";

inline bool IsStatement(std::string_view result) {
  return !result.empty() && result != kResultNotTemplate && result != kResultCheckFailed &&
         result != kResultConversionFailed;
}

}  // namespace tessaly
