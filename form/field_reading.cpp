/*
 * Cross-checks two readings of one document: each value a builder read is tested for loss when the
 * check saw its field filled.
 */
#include "form/field_reading.h"

#include <algorithm>

#include "form/entry_values.h"
#include "form/printed_labels.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

// A choice's code "0" stands for an option left unticked.
bool LostValue(const FieldValue& read) {
  // Trimming comes first, so a value of blanks alone counts as lost.
  const std::string trimmed = Trim(read.value);
  if (read.choice) return trimmed.empty() || trimmed == "0";
  return trimmed.empty() || IsNotFilled(trimmed) || IsLabelTail(trimmed);
}

bool Holds(const std::vector<FormField>& fields, FormField field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

}  // namespace

std::vector<FormField> UnreadFields(const std::vector<FormField>& filled, const std::vector<FieldValue>& read) {
  std::vector<FormField> unread;
  for (const FieldValue& value : read) {
    // One lost reading is enough: a field read twice, once whole and once empty, is reported.
    if (Holds(filled, value.field) && !Holds(unread, value.field) && LostValue(value)) {
      unread.push_back(value.field);
    }
  }
  return unread;
}

}  // namespace tessaly
