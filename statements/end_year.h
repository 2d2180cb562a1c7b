#pragma once
// The planned end year: the completion entry is a year ("2008年") or a period in
// years ("3年") counted from the planned start year.

#include <optional>
#include <string>

#include "form/plan_years.h"
#include "form/reporter.h"
#include "form/template_text.h"

namespace tessaly {

struct EndYear {
  std::string year;
  std::string problem;  // an information-list line; set when no year can be given
};

// Both entries read with the not-filled mark as empty.
EndYear EndYearFrom(const YearEntry& completion, const YearEntry& start);

// Reads the completion entry. nullopt when the end year cannot be given; the
// problem is then in the information list.
std::optional<std::string> ComputeEndYear(TemplateText& text, const YearEntry& start, Reporter& ui);

}  // namespace tessaly
