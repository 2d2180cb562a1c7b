#pragma once
// A text conversion that broke off early leaves a short text: the closing note
// "[注1]" of the form then stands too near the top, or the text is short anyway.

#include <cstddef>

#include "form/template_text.h"

namespace tessaly {

inline constexpr std::size_t kPlanConversionLimit = 50;
inline constexpr std::size_t kSampleConversionLimit = 30;

// True when the text is usable: the conversion did not break off before `limit` lines.
bool ConversionComplete(const TemplateText& text, std::size_t limit);

}  // namespace tessaly
