#pragma once
// What the check found filled and what a statement builder read, field by field. A
// reading that lost its way (a label it did not find, a line count that stepped into
// a label) gives an empty value, the not-filled mark or a piece of a label where the
// check saw a value: such a statement must not be written.

#include <string>
#include <vector>

#include "form/form_field.h"

namespace tessaly {

struct FieldValue {
  FormField field;
  std::string value;    // as the builder writes it into the statement
  bool choice = false;  // a code for what was ticked or chosen: its texts may end a label, "0" is nothing
};

// The fields of `filled` that a value of `read` gives as empty or, unless a choice, as
// the not-filled mark or the end of a printed label (a choice: as "0"); each once, in
// the order read.
std::vector<FormField> UnreadFields(const std::vector<FormField>& filled, const std::vector<FieldValue>& read);

}  // namespace tessaly
