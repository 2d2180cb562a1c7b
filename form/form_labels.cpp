/*
 * Builds the shared label set once and tests lines for a ticked option's text.
 */
#include "form/form_labels.h"

#include "text/byte_text.h"

namespace tessaly {

const FormLabels& Labels() {
  static const FormLabels labels;
  return labels;
}

bool IsTicked(std::string_view line, std::string_view option) {
  return Contains(line, Labels().ticked + std::string(option));
}

}  // namespace tessaly
