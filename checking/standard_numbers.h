#pragma once
// The standard numbers that depend on a choice: the number of a copied standard
// sample and the numbers of the standards a revision replaces. Each problem becomes
// one check message.

#include <string>
#include <string_view>

#include "checking/check_log.h"

namespace tessaly {

// A copied sample number, "GSB", a class from 01 to 16, "-", a serial part, "-" and a
// four-digit year; blanks between the parts are allowed.
void CheckCopiedSampleNumber(std::string_view number, CheckLog& log);

// A comma-separated list of GB, GB/T or GB/Z numbers, each with "-" and a four-digit
// year. The list is checked as given; the caller upper-cases it.
void CheckRevisedNumbers(std::string_view list, CheckLog& log);

}  // namespace tessaly
