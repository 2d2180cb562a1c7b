#pragma once
// The technical committee entries: the committee's name and its TC and SC numbers.

#include <string>
#include <string_view>

#include "form/committee_name.h"
#include "form/template_text.h"
#include "statements/variant.h"

namespace tessaly {

// Filled: no not-filled mark and something left after trimming.
bool IsCommitteeNameFilled(std::string_view name);

struct TcScNumbers {
  std::string tc;
  std::string sc;
};

// Splits the upper-cased TC/SC field, such as "TC 28/SC 3".
TcScNumbers SplitTcScField(std::string_view field, Variant variant);

// Reads the TC/SC field and splits it.
TcScNumbers SplitTcSc(TemplateText& text, Variant variant);

}  // namespace tessaly
