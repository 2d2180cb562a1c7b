#pragma once
// The technical committee's name, read by the length check and the statement builders.

#include <string>

#include "form/template_text.h"

namespace tessaly {

// The lines after "*技术委员会" up to the line that is exactly "全国" (which begins the
// TC/SC number label), joined; the rest of the text when no such line follows.
std::string ReadCommitteeName(TemplateText& text);

}  // namespace tessaly
