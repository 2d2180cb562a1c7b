#pragma once
// The planned end year: the completion entry is a year ("2008年") or a period in
// years ("3年") counted from the planned start year.

#include <optional>
#include <string>

#include "form/document_notes.h"
#include "form/plan_years.h"
#include "form/template_text.h"

namespace tessaly {

struct EndYear {
  std::string year;
  std::optional<RefusalReason> problem = std::nullopt;  // why no year can be given
};

// Both entries read with the not-filled mark as empty.
EndYear EndYearFrom(const YearEntry& completion, const YearEntry& start);

// Reads the completion entry and gives the end year it names.
EndYear ReadEndYear(TemplateText& text, const YearEntry& start);

}  // namespace tessaly
