#pragma once
// The planned end year: the completion entry is a year ("2008年") or a period in
// years ("3年") counted from the planned start year.

#include <optional>
#include <string>
#include <string_view>

#include "form/reporter.h"
#include "form/template_text.h"

namespace tessaly {

struct EndYear {
  std::string year;
  std::string problem;  // an information-list line; set when no year can be given
};

// From the line after "*完成年限" and the line after "*计划起始年".
EndYear EndYearFrom(std::string_view completion_line, std::string_view start_year_line);

// Reads the completion entry. nullopt when the end year cannot be given; the
// problem is then in the information list.
std::optional<std::string> ComputeEndYear(TemplateText& text, std::string_view start_year_line,
                                          Reporter& ui);

}  // namespace tessaly
