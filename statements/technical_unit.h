#pragma once
// The technical administrative unit; the committee stands in for a unit left empty.

#include <string>

#include "form/form_field.h"
#include "form/template_text.h"

namespace tessaly {

// The unit as the form of the kind holds it, whichever way the page broke its label;
// empty when the form has no unit entry.
std::string ReadTechnicalUnit(TemplateText& text, FormKind kind);

}  // namespace tessaly
