#pragma once
// The technical administrative unit; the committee stands in for a unit left empty.

#include <string>

#include "form/template_text.h"
#include "statements/variant.h"

namespace tessaly {

std::string ReadTechnicalUnit(TemplateText& text, Variant variant);

}  // namespace tessaly
