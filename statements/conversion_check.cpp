#include "statements/conversion_check.h"

#include "form/form_labels.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

// How many lines the text holds up to and including the first line after the header
// that holds the closing note; all of its lines when none does.
std::size_t LinesToClosingNote(const TemplateText& text) {
  const std::string& closing_note = Labels().closing_note;
  const auto& lines = text.Lines();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Contains(lines[i], closing_note)) return i + 1;
  }
  return lines.size();
}

}  // namespace

bool ConversionComplete(const TemplateText& text, std::size_t limit) { return LinesToClosingNote(text) > limit; }

}  // namespace tessaly
