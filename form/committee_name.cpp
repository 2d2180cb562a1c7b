#include "form/committee_name.h"

#include "form/form_labels.h"

namespace tessaly {

std::string ReadCommitteeName(TemplateText& text) {
  const FormLabels& labels = Labels();
  text.FindLabel(labels.committee);
  text.NextLine();
  std::string name;
  while (text.Current() != labels.committee_end && !text.Exhausted()) {
    name += text.Current();
    text.NextLine();
  }
  return name;
}

}  // namespace tessaly
