/*
 * Looks for each kind's label in the header independently, so one header can name several kinds
 * and the caller decides which counts first.
 */
#include "form/document_kind.h"

#include "form/form_labels.h"
#include "text/byte_text.h"

namespace tessaly {

bool NamesMandatory(std::string_view header) { return Contains(header, Labels().mandatory); }

bool NamesRecommended(std::string_view header) { return Contains(header, Labels().recommended); }

bool NamesGuidance(std::string_view header) { return Contains(header, Labels().guidance); }

bool NamesSample(std::string_view header) { return Contains(header, Labels().sample); }

}  // namespace tessaly
