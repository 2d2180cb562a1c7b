/*
 * Tries one predicate per document kind against the header in a fixed order and returns a copy of
 * the matching form label, or nothing.
 */
#include "presentation/document_kind_label.h"

#include <string_view>
#include <utility>

#include "form/document_kind.h"
#include "form/form_labels.h"

namespace tessaly {

std::optional<std::string> KindLabel(const std::string& header) {
  const FormLabels& labels = Labels();
  const std::pair<bool (*)(std::string_view), const std::string*> kinds[] = {{NamesMandatory, &labels.mandatory},
                                                                             {NamesRecommended, &labels.recommended},
                                                                             {NamesGuidance, &labels.guidance},
                                                                             {NamesSample, &labels.sample}};
  // The first match wins, so a header that both NamesMandatory and NamesSample accept gets the
  // mandatory label.
  for (const auto& [names, kind] : kinds) {
    if (names(header)) return *kind;
  }
  return std::nullopt;
}

}  // namespace tessaly
