#pragma once
// The template text of a filled-in form, made from the document as the office engine lays
// it out: one line per laid-out line of every paragraph. This is the one place that
// decides how a document becomes lines.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

// A check box or drop-down as the form shows it, standing before the character at `offset`
// of its paragraph's text.
struct FormField {
  std::size_t offset = 0;
  std::string text;  // code page 936, as CheckBoxText and DropDownText give it
  // Where a line ends at `offset`, the layout put the field last on that line rather than
  // first on the next.
  bool ends_line = false;
  bool operator==(const FormField&) const = default;
};

// One paragraph as the page lays it out.
struct LaidOutParagraph {
  // The paragraph's characters without its check boxes and drop-downs; a manual line
  // break is "\n".
  std::u16string text;
  // Offsets into `text` at which the layout ends a line, ascending.
  std::vector<std::size_t> line_ends;
  // In document order.
  std::vector<FormField> fields;
};

// The code page 936 texts a form shows for its fields, as the checks expect them (see
// form/form_labels.h): a check box's mark, ticked or not; a drop-down's chosen entry
// (`entries` in UTF-8), the not-chosen text when none, or no valid one, is chosen.
// Characters code page 936 cannot spell become "?".
std::string CheckBoxText(bool ticked);
std::string DropDownText(const std::vector<std::string>& entries, std::optional<std::int32_t> selected);

// The template text lines (code page 936) of the paragraphs, in order. Each paragraph
// gives one line per laid-out line, cut exactly where the layout ends it, and a manual
// line break ends a line too; an empty paragraph gives an empty line. A field stands on
// the line that holds the character after it (the paragraph's last line when none does),
// unless it ends the line before.
// Characters that code page 936 cannot spell become "?", except blanks of other widths,
// which become a plain blank, as does a CR or LF that would split a line. Any input gives
// lines: offsets beyond the text count as its end.
std::vector<std::string> FormTextLines(const std::vector<LaidOutParagraph>& paragraphs);

// Writes the lines, each followed by CR LF, to a temporary file beside `path` and renames
// it into place, so an earlier file is replaced whole or not at all. False on failure.
bool WriteTemplateText(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tessaly
