#pragma once
// The finding for a field the check found filled and the statement would have lost
// (`UnreadFields`, form/field_reading.h): the reading lost its way in the form's layout.

#include <string>

#include "form/form_field.h"

namespace tessaly {

// "<the field's printed name>：未能从文档中读出，请检查表格版式;" in code page 936.
std::string UnreadFieldText(FormField field);

}  // namespace tessaly
