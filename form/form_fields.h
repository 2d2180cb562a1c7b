#pragma once
// The one home of every field of the forms: its label as each form prints it, where
// its value is read (the label the reading searches for, the label where the value ends
// on each form, the lines a label takes when the page printed it in a way the reading
// does not recognise), its length limit with the finding that names it, and the column
// it fills in each statement. The checks and the statement builders take all of it from
// here, and read a value only through ReadFieldValue. Only the order in which each form
// prints its labels is kept apart, in form/printed_labels.cpp.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_field.h"
#include "form/template_text.h"

namespace tessaly {

// A field's label as some forms print it.
struct Printing {
  KindSet forms;
  std::vector<std::string> lines;  // as the reading steps expect them
  // Other lines the forms print the label in, which the reading takes the same way.
  std::vector<std::vector<std::string>> also_read = {};
};

struct LengthLimit {
  std::size_t bytes = 0;  // none when 0
  std::string too_long;   // the finding's text, without its ";"
  KindSet measured = kAllKinds;
};

struct FieldRow {
  FormField field;
  std::string label;              // searched as a part of a line: the first line holding it is the label's
  std::vector<Printing> printed;  // the first names the field in the information list
  // By FormKind: the label that ends the value (a line holding it); empty where the form
  // gives no value.
  std::array<std::string, 4> stop;
  bool stop_is_whole_line = false;  // the value ends at a line that is exactly the stop
  // The lines from the label line to the value when the printed label is not recognised
  // around the line holding `label`.
  int skip = 1;
  // An unrecognised label gives no value at all (the form has no such entry).
  bool needs_whole_label = false;
  LengthLimit limit = {};
  std::string_view plan_column = {};  // empty: not in that statement
  std::string_view sample_column = {};
  // A label of another form's layout that ends the value too, on every form.
  std::string also_stop = {};
  // An entry of one line (a choice or a code): the text's last line, too, can be it.
  bool one_line_entry = false;

  // The label as the form of the kind prints it; none when that form has no such field.
  const Printing* PrintingOn(FormKind kind) const;
};

// Every field with its reading, in the order the length limits are checked.
const std::vector<FieldRow>& FieldRows();
const FieldRow& RowOf(FormField field);

// The kind a text is read as: the first of 强制, 推荐, 指导 and 样品 its header names
// (样品 also for a header naming none).
FormKind KindRead(std::string_view header);

struct FieldText {
  bool found = false;              // the label is in the text (the whole label, where the row needs it)
  std::string value;               // the lines joined, untrimmed
  std::vector<std::string> lines;  // the value's lines, empty ones left out
  bool ended = false;              // at the label that ends it, not at the end of the text

  // The first line of the value: a drop-down's choice, or an entry read as one line.
  std::string FirstLine() const;
  // The first line of the value on which one of the options is ticked; empty when none is.
  std::string TickedLine(std::initializer_list<std::string_view> options) const;
};

// The value of a field on a form of the kind: the lines after its whole label, however
// the page wrapped it, up to the label that ends it; empty lines count for nothing. The
// reader is left where the value ended, as CollectUntil leaves it.
FieldText ReadFieldValue(TemplateText& text, FormField field, FormKind kind);

// For a rule that runs wherever the field's label stands, whatever the document's kind:
// the value as read on the kind's form, or, where that form has no such field, on the
// first form that has it.
FieldText ReadFieldWherePrinted(TemplateText& text, FormField field, FormKind kind);

}  // namespace tessaly
