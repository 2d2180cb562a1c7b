// The template text made from whatever the helper read off the office's layout: any
// paragraph text, line ends and fields give lines, with no CR or LF inside a line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/form_text.h"

namespace {

tessaly::LaidOutParagraph Paragraph(FuzzedDataProvider& input) {
  tessaly::LaidOutParagraph paragraph;
  const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
    paragraph.text += static_cast<char16_t>(input.ConsumeIntegral<std::uint16_t>());
  }
  const auto ends = input.ConsumeIntegralInRange<std::size_t>(0, 8);
  for (std::size_t i = 0; i < ends; ++i)
    paragraph.line_ends.push_back(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  const auto fields = input.ConsumeIntegralInRange<std::size_t>(0, 4);
  for (std::size_t i = 0; i < fields; ++i) {
    const auto offset = input.ConsumeIntegralInRange<std::size_t>(0, 80);
    const bool ends_line = input.ConsumeBool();
    paragraph.fields.push_back({offset, input.ConsumeRandomLengthString(16), ends_line});
  }
  return paragraph;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<tessaly::LaidOutParagraph> paragraphs;
  while (input.remaining_bytes() > 0 && paragraphs.size() < 16) paragraphs.push_back(Paragraph(input));
  const auto lines = tessaly::FormTextLines(paragraphs);
  if (lines.size() < paragraphs.size()) std::abort();
  for (const auto& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  }
  return 0;
}
