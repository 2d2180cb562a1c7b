/*
 * Plays a converter by looking each document up in the test's maps: a scripted failure is returned
 * as a problem, a scripted text is written to the path asked for, and a document in neither map
 * fails as unknown.
 */
#include "tests/support/scripted_converter.h"

#include <fstream>

#include "form/submission_list.h"
#include "text/gbk.h"

namespace tessaly::test {

// As the office converter: a converter at work is left as it is.
bool ScriptedConverter::Start() {
  if (running) return true;
  ++connects;
  running = can_connect;
  return can_connect;
}

std::string ScriptedConverter::ScriptedDocument(const std::string& copy_path) const {
  // Only file names are compared, texts before failures: /run/a.doc finds the entry /docs/a.doc.
  const std::string name = FileNameOf(copy_path);
  for (const auto& entry : texts) {
    if (FileNameOf(entry.first) == name) return entry.first;
  }
  for (const auto& entry : failures) {
    if (FileNameOf(entry.first) == name) return entry.first;
  }
  return copy_path;
}

std::optional<ConversionProblem> ScriptedConverter::ConvertDocument(const std::filesystem::path& copy,
                                                                    const std::filesystem::path& text_path) {
  // The tests script documents by their code page 936 paths.
  const std::string copy_path = PathText(copy);
  loaded.push_back(copy_path);
  const std::string document_path = ScriptedDocument(copy_path);
  converted.push_back(document_path);
  text_paths.push_back(text_path);
  // Called before the outcome is looked up, so the callback can still change it for this document.
  if (while_converting) while_converting(document_path);
  // A failure wins over a text under the same path, and no file is written.
  if (const auto failure = failures.find(document_path); failure != failures.end()) {
    return ConversionProblem{failure->second, copy};
  }
  const auto text = texts.find(document_path);
  if (text == texts.end()) return ConversionProblem{ConversionReason::kUnknown, copy};
  std::ofstream file(text_path, std::ios::binary | std::ios::trunc);
  file << text->second;
  return std::nullopt;
}

}  // namespace tessaly::test
