#pragma once
// The labels each form prints, in the order it prints them, each in the lines the
// reading steps expect it in: "*范围和主要" / "技术内容" is read by skipping two lines,
// "全国" / "TC/SC号" ends the committee's name, and so on. The page may wrap a label
// anywhere; form/label_lines.h gives the recognised labels these lines back. A label's
// lines are its field's (form/form_fields.h); only the order of the forms is kept here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_field.h"

namespace tessaly {

struct PrintedLabel {
  FormField field;
  std::vector<std::string> lines;  // as the reading steps expect them
  // Other lines the forms print the label in, which the reading takes the same way.
  std::vector<std::vector<std::string>> also_read = {};

  // The label as printed: its lines joined.
  std::string Text() const;
};

// The labels of a kind's form in the order it prints them.
const std::vector<PrintedLabel>& PrintedLabels(FormKind kind);

// The field whose label the reading expects to begin with this line, if any.
std::optional<FormField> FieldOfLabelLine(std::string_view line);

// The printed text of the field's label, as the information list names the field.
std::string FieldName(FormField field);

// True when the text is the end of a printed label (its whole text included): what a
// reading that started inside a wrapped label would find instead of the value.
bool IsLabelTail(std::string_view text);

}  // namespace tessaly
