#pragma once
// The two groups of the plan statement that stand outside any literal: the revised
// standards between "@@" and the ICS codes between "$$". The receiving side takes
// them out before it runs the statement, so their text must not be able to end the
// group early, open a literal or reach the SQL: a group holds only the characters
// that standard numbers and ICS codes are made of.

#include <string>
#include <string_view>

#include "form/ics_entry.h"
#include "form/template_text.h"

namespace tessaly {

struct PlanGroup {
  std::string text;      // appended as it stands; empty when nothing is appended
  std::string rejected;  // an entry with characters a group may not hold; refuses the statement
};

// The revised standard numbers, upper-cased: from the first line after "被修订" that
// holds "GB" up to the line that holds "采用国际".
std::string ReadRevisedStandards(TemplateText& text);
PlanGroup RevisedStandardGroup(std::string_view list_text);

PlanGroup IcsGroup(const IcsEntry& entry);

}  // namespace tessaly
