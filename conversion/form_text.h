#pragma once
// The template text of a filled-in form, read from the document model that the office
// engine exports as flat ODF text. This is the one place that decides how the document
// becomes lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// The template text lines (code page 936) of a flat ODF text document (UTF-8 XML):
// every paragraph and every table cell paragraph on a line of its own, in document order;
// a manual line break starts a new line. Form fields read as the form shows them: a ticked
// check box as "1", an empty one as "0", a drop-down as its chosen entry ("请选择" when
// none is chosen), a text field as its text. Characters that code page 936 cannot spell
// become "?", except blanks of other widths, which become a plain blank.
// nullopt when the XML cannot be read.
std::optional<std::vector<std::string>> FormTextLines(std::string_view flat_odf);

// Writes the lines, each followed by CR LF, to a temporary file beside `path` and renames
// it into place, so an earlier file is replaced whole or not at all. False on failure.
bool WriteTemplateText(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tessaly
