#pragma once
// A converter that writes prepared template texts, for tests of the run's logic, and
// lets a test act while a document is being converted.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/document_converter.h"

namespace tessaly::test {

class ScriptedConverter : public DocumentConverter {
 public:
  // The template text (code page 936 bytes) to write for a document, by its GBK path.
  std::map<std::string, std::string> texts;
  // Documents whose conversion fails with the given reason.
  std::map<std::string, std::string> failures;
  bool can_connect = true;
  bool installed = true;
  std::function<void(const std::string&)> while_converting;
  std::vector<std::string> notices;               // given once, at the next TakeNotices
  std::vector<std::filesystem::path> text_paths;  // where each template text was asked for, in order

  std::vector<std::string> converted;  // in order
  int connects = 0;
  int quits = 0;

  bool Start() override;
  std::optional<std::string> ConvertDocument(const std::string& document_path,
                                             const std::filesystem::path& text_path) override;
  bool Installed() const override { return installed; }
  void Quit() override { ++quits; }
  std::vector<std::string> TakeNotices() override { return std::exchange(notices, {}); }
};

}  // namespace tessaly::test
