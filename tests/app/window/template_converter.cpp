/*
 * Counts the call and runs the hook before it looks up the text, so a test's hook can still add or
 * change the text of the document being converted.
 */
#include "tests/app/window/template_converter.h"

#include <fstream>

#include "processing/gbk.h"

namespace tessaly::testing {

std::optional<std::string> TemplateConverter::ConvertDocument(const std::string& document_path) {
  ++conversions;
  if (while_converting) while_converting(document_path);
  const auto text = texts.find(document_path);
  if (text == texts.end()) return std::string("no template text for this document");
  std::ofstream file(GbkPath(TemplateTextPath(document_path)), std::ios::binary | std::ios::trunc);
  file << text->second;
  return std::nullopt;
}

}  // namespace tessaly::testing
