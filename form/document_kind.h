#pragma once
// The document kind, named anywhere in the header line of a template text: 强制, 推荐
// and 指导 for plan projects, 样品 for standard samples. Plain substring tests.

#include <string_view>

namespace tessaly {

bool NamesMandatory(std::string_view header);    // 强制
bool NamesRecommended(std::string_view header);  // 推荐
bool NamesGuidance(std::string_view header);     // 指导
bool NamesSample(std::string_view header);       // 样品

inline bool NamesAnyKind(std::string_view header) {
  return NamesMandatory(header) || NamesRecommended(header) || NamesGuidance(header) || NamesSample(header);
}

}  // namespace tessaly
